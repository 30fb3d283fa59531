/*
 * Wraps the base style and changes only the masking character of password boxes; every other style
 * hint goes to the base style unchanged.
 */
#include "toolkit/AppStyle.h"

namespace toolkit {

AppStyle::AppStyle(QStyle* base)
    : QProxyStyle(base)
{
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const
{
    if (hint == SH_LineEdit_PasswordCharacter)
        return '*';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace toolkit
