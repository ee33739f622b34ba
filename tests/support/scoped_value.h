// Test support: a variable set for a scope and put back when the scope ends, however it ends (a
// failed ASSERT returns early; the guard still restores).
#pragma once

#include <utility>

// ScopedValue<bool> guard(g_flag, true);  sets g_flag, and restores its old value on leaving.
// ScopedValue<bool> guard(g_flag);        only keeps the old value, for code that sets it later.
// As a fixture member it restores after the fixture's TearDown.
template <typename T>
class ScopedValue {
public:
    explicit ScopedValue(T& variable) : m_variable(variable), m_saved(variable) {}
    template <typename U>
    ScopedValue(T& variable, U&& value) : m_variable(variable), m_saved(variable) {
        m_variable = std::forward<U>(value);
    }
    ~ScopedValue() { m_variable = std::move(m_saved); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

    // The value the variable had when the guard was made.
    const T& Saved() const { return m_saved; }

private:
    T& m_variable;
    T m_saved;
};
