// Test support: an environment variable kept as it was, put back (or removed again) when the
// scope ends.
#pragma once

#include <cstdlib>
#include <string>

class SavedVariable {
public:
    explicit SavedVariable(const char* name) : m_name(name) {
        const char* value = getenv(name);
        m_set = value != nullptr;
        if (m_set) m_value = value;
    }
    ~SavedVariable() {
        if (m_set) {
            setenv(m_name, m_value.c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    const char* m_name;
    bool m_set;
    std::string m_value;
};
