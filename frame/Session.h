#pragma once

#include <QString>

namespace frame {

// The one program-wide value: the operator who logged in. LoginWindow sets it, MainWindow shows it.
const QString& currentOperator();
void setCurrentOperator(const QString& name);

} // namespace frame
