#pragma once

#include <QString>

class QWidget;

namespace toolkit {

// The real message of Services::showMessage.
void showMessage(QWidget* owner, const QString& prompt, const QString& title);

} // namespace toolkit
