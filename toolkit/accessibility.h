#pragma once

namespace toolkit {

// What screen readers are told of each PushButton, and how their Press reaches it. The buttons
// call it themselves, after the application is made; once is enough.
void makePushButtonsAccessible();

} // namespace toolkit
