#pragma once

#include <QWidget>

namespace wz::test {

// The form's child of that class and object name. A form without it ends the test program:
// every later step would only fail on a null pointer.
template <class Widget> Widget* formChild(QWidget& form, const char* name)
{
    auto* widget = form.findChild<Widget*>(QLatin1String(name));
    if (!widget)
        qFatal("%s lacks %s", form.metaObject()->className(), name);
    return widget;
}

} // namespace wz::test
