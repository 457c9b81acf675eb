#pragma once
// Builds a text through a small stack buffer, so that the many short pieces of
// an export cost a copy each instead of a std::string append each.

#include <cstring>
#include <string>
#include <string_view>

class TextWriter {
public:
    static constexpr std::size_t BufferSize = 4096;

    explicit TextWriter(std::size_t expectedSize) { m_text.reserve(expectedSize); }

    // Room for n bytes (n at most BufferSize) to be written directly, then Advance.
    char* Room(std::size_t n)
    {
        if (n > BufferSize - m_used) Flush();
        return m_buffer + m_used;
    }
    void Advance(std::size_t n) { m_used += n; }

    void Put(char c) { *Room(1) = c; ++m_used; }
    void Put(std::string_view s)
    {
        if (s.size() > BufferSize - m_used) {
            Flush();
            if (s.size() > BufferSize) {
                m_text.append(s);
                return;
            }
        }
        std::memcpy(m_buffer + m_used, s.data(), s.size());
        m_used += s.size();
    }

    std::string Finish()
    {
        Flush();
        return std::move(m_text);
    }

private:
    void Flush()
    {
        m_text.append(m_buffer, m_used);
        m_used = 0;
    }

    std::string m_text;
    std::size_t m_used = 0;
    char m_buffer[BufferSize];
};
