#pragma once

#include <chrono>

class QWidget;

namespace toolkit {

using Clock = std::chrono::steady_clock;

// The real pace of Services::paintAndWaitUntil.
void paintAndWaitUntil(QWidget* window, Clock::time_point due);

} // namespace toolkit
