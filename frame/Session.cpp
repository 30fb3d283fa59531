#include "frame/Session.h"

namespace frame {

namespace {
// Released with the program's other statics at exit.
QString& operatorName()
{
    static QString name;
    return name;
}
} // namespace

const QString& currentOperator()
{
    return operatorName();
}

void setCurrentOperator(const QString& name)
{
    operatorName() = name;
}

} // namespace frame
