// The version check.
#include "app/UpdateRefresh.hpp"

#include <sys/utsname.h>

#include <cctype>

#include "engine/core/Application.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/net/Http.hpp"
#include "engine/system/Browser.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

using engine::Log;

// Fetches a version record over HTTP when the component starts and compares its number with
// VersionActual. Start launches CheckServer by its registered name; that coroutine waits for the
// response, passes the text to ParseVersionFile and keeps the result in dataServer. A newer
// version fills the notes through Unescape and connects the button to OpenUrlAction, which reads
// the address back from dataServer. URL is composed here, so changing versionServer later does not
// affect an existing component.
UpdateRefresh::UpdateRefresh() : URL(versionServer + kVersionPath) {
    RegisterRoutine("CheckServer", [this] { return CheckServer(); });
}

void UpdateRefresh::Start() {
    StartCoroutine("CheckServer");
    Log::Info(OperatingSystem());
}

// Each early exit leaves dataServer, the notes and the alert object as they were; only a parsed
// record changes them.
engine::Routine UpdateRefresh::CheckServer() {
    engine::HttpOptions options;
    options.maxBodyBytes = 1u << 20;  // a version record is a few dozen bytes
    engine::HttpRequestPtr request = engine::Http::Get(URL, options);
    co_await engine::Http::Completion(request);
    // A failed request has no usable body: it counts as an empty one.
    const std::string text = request->succeeded() ? request->text() : std::string();
    if (text.empty()) {
        Log::Error("Server error");
        co_return;
    }
    DataUpdateServer record;
    if (!ParseVersionFile(text, record)) {
        Log::Warning("UpdateRefresh::CheckServer > " + URL + ": not a version record");
        co_return;
    }
    // Stored before the listener is added, because OpenUrlAction takes its address from this field
    // when the button is clicked.
    dataServer = record;
    Log::Info(engine::FormatFloat(dataServer.version));
    Log::Info(dataServer.pathDownload);
    // Strictly newer: with VersionActual 1.0, a record of 1.0 gives false and one of 1.5 gives
    // true.
    const bool newer = VersionActual < dataServer.version;
    if (newer) {
        if (engine::ui::Text* notes = TextMsg.get()) notes->text = Unescape(dataServer.notas);
        if (engine::ui::Button* button = BtnDownload.get()) {
            // The listener holds a Ref instead of a raw this and tests it on each click, so a
            // click after the component has gone does nothing.
            const engine::Ref<UpdateRefresh> self(this);
            button->onClick.AddListener([self] {
                if (UpdateRefresh* check = self.get()) check->OpenUrlAction();
            });
        }
    }
    // Runs for both outcomes, so an alert left visible in the scene is hidden when the version is
    // current.
    if (engine::GameObject* alert = BtnAlertNewVersion.get()) alert->SetActive(newer);
}

void UpdateRefresh::OpenUrlAction() {
    const std::string& address = dataServer.pathDownload;
    // The address comes from the network: only a plain web address reaches the browser.
    if (!engine::Browser::IsOpenable(address)) {
        Log::Warning("UpdateRefresh::OpenUrlAction > not a web address, not opened: \"" + address + "\"");
        return;
    }
    engine::Application::OpenURL(address);
}

// Fills a local record and moves it to out at the end, so out is untouched when false is returned.
bool UpdateRefresh::ParseVersionFile(std::string_view text, DataUpdateServer& out) {
    std::optional<engine::Json> document = engine::ParseJson(text);
    if (!document || !document->is_object()) return false;
    DataUpdateServer record;
    const engine::Json& version = (*document)["version"];
    // A version written as a string, such as "2.0", is not a number: the field stays 0, which is
    // not above the default VersionActual of 1.0.
    if (version.is_number()) record.version = version.get<float>();
    record.pathDownload = engine::JsonValue<std::string>(*document, "pathDownload", "");
    record.notas = engine::JsonValue<std::string>(*document, "notas", "");
    out = std::move(record);
    return true;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Three bytes are enough, since callers pass at most four hex digits (0xFFFF). For example 0xF1
// becomes 0xC3 0xB1: the top bits 3 go into the lead byte, the low six bits 0x31 into the
// continuation byte.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Up to `count` digits of the base from text[i]; the number of digits read goes to `used`.
unsigned ReadDigits(std::string_view text, std::size_t i, int count, int base, int& used) {
    unsigned value = 0;
    used = 0;
    while (used < count && i + static_cast<std::size_t>(used) < text.size()) {
        const int d = HexDigit(text[i + static_cast<std::size_t>(used)]);
        // The base test lets HexDigit serve octal too: in base 8 the character '8' ends the
        // number.
        if (d < 0 || d >= base) break;
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        ++used;
    }
    return value;
}

}  // namespace

// Single pass: the index moves past whatever an escape consumed, and text produced by an escape is
// not scanned again.
std::string UpdateRefresh::Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is copied as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        int used = 0;
        switch (c) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'f': out += '\f'; break;
            case 'v': out += '\v'; break;
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'e': out += '\x1B'; break;
            case 'x':
            case 'u': {
                const int digits = c == 'x' ? 2 : 4;
                const unsigned code = ReadDigits(text, i + 1, digits, 16, used);
                // The index is not advanced here, so digits already looked at are copied as
                // ordinary text: "\x4G" yields "x4G".
                if (used != digits) {
                    out += c;  // not a complete code: the letter stands for itself
                    break;
                }
                AppendUtf8(out, code);
                i += static_cast<std::size_t>(used);
                break;
            }
            // Takes up to two more octal digits: "\012" reads 12 in base 8, which is 10, a line
            // break. With no digits after it, the code is 0 and a NUL character is appended.
            case '0': {
                const unsigned code = ReadDigits(text, i + 1, 2, 8, used);
                AppendUtf8(out, code);
                i += static_cast<std::size_t>(used);
                break;
            }
            // Control characters count from '@': "\cJ" and "\cj" both give 'J' - '@' = 10. Without
            // a letter after it, the 'c' stands for itself.
            case 'c':
                if (i + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[i + 1]))) {
                    out += static_cast<char>(std::toupper(static_cast<unsigned char>(text[++i])) - '@');
                } else {
                    out += c;
                }
                break;
            default: out += c; break;
        }
    }
    return out;
}

std::string UpdateRefresh::OperatingSystem() {
    utsname name{};
    if (uname(&name) != 0) return "Unknown operating system";
    return std::string(name.sysname) + " " + name.release + " " + name.version + " " + name.machine;
}
