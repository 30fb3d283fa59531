#pragma once

#include <QByteArray>
#include <QtGlobal>

// An environment variable set (or unset, for a null value) while the object lives. The former
// value, or its absence, comes back on exit, also when a failed assertion leaves the test early.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char* name, const char* value)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_former(qgetenv(name))
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedEnvironmentVariable()
    {
        if (m_wasSet)
            qputenv(m_name.constData(), m_former);
        else
            qunsetenv(m_name.constData());
    }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    QByteArray m_name;
    bool m_wasSet;
    QByteArray m_former;
};
