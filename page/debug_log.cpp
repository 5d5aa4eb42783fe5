// Writers to call by hand while debugging. They throw nothing and report no failure.

#include "page/page.h"

#include <share.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace {

struct Line {
    std::string_view label;
    std::string_view value = {};
};

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

bool Write(std::FILE* file, std::string_view text) noexcept {
    return text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

void AppendToLog(std::initializer_list<Line> lines) noexcept {
    // Text mode is spelled out, because the host may have made binary the default.
    const std::unique_ptr<std::FILE, FileCloser> file(
        _fsopen("C:\\logs\\PropPageLog.txt", "at", _SH_DENYNO));
    if (!file) {
        return;
    }
    for (const Line& line : lines) {
        if (!Write(file.get(), line.label) || !Write(file.get(), line.value) ||
            !Write(file.get(), "\n") || std::fflush(file.get()) != 0) {
            return;
        }
    }
}

class PointerText {
public:
    explicit PointerText(const void* pointer) noexcept {
        auto bits = reinterpret_cast<std::uintptr_t>(pointer);
        for (auto digit = m_digits.rbegin(); digit != m_digits.rend(); ++digit, bits /= 16) {
            *digit = "0123456789ABCDEF"[bits % 16];
        }
    }

    [[nodiscard]] std::string_view View() const noexcept {
        return {m_digits.data(), m_digits.size()};
    }

private:
    std::array<char, 2 * sizeof(void*)> m_digits{};
};

} // namespace

void CTavexZelPropPage::LogMessage(std::string_view text) noexcept {
    AppendToLog({{text}});
}

void CTavexZelPropPage::LogPointer(const void* pointer) noexcept {
    AppendToLog(
        {{"ptr: ", PointerText(pointer).View()}, {"ptr addr: ", PointerText(&pointer).View()}});
}

void CTavexZelPropPage::LogThisPointer() const noexcept {
    AppendToLog({{"Pointers:"}, {"this ptr: ", PointerText(this).View()}});
}

void CTavexZelPropPage::LogBool(bool value) noexcept {
    AppendToLog({{"bool: ", value ? "1" : "0"}});
}

void CTavexZelPropPage::LogInt(int value) noexcept {
    std::array<char, sizeof "-2147483648"> text{};
    char* end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    AppendToLog({{"int: ", {text.data(), end}}});
}
