#pragma once

#include <QtGlobal>

namespace toolkit {

// A control that shows something made for one device pixel ratio. The window tells it the ratio
// of each screen it comes to, whatever class the control is.
class ScreenFollower {
public:
    virtual ~ScreenFollower() = default;

    virtual void showAtRatio(qreal ratio) = 0;
};

} // namespace toolkit
