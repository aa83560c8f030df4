// Field-line file reader: the form is chosen by the first token of the first line.
#include "surfaces/ReadJson.hpp"

#include <cmath>
#include <string>

#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"

namespace ParseData::ParsePDB {

namespace {

using engine::Vector3;

// Turns field-line text into lists of points in the scene frame. ReadFile looks at the first token
// and passes the whole text to ReadTextForm or ReadJsonForm. Both convert each point through
// ToScene, which mirrors x and adds the offset, so (1, 2, 3) with offset (10, 10, 10) becomes (9,
// 12, 13). A malformed entry is logged through Fail and gives up the whole text, and the outcome
// is kept in m_fieldlines as well as returned.
Vector3 ToScene(const Vector3& offset, float x, float y, float z) {
    return {offset.x - x, offset.y + y, offset.z + z};
}

void Fail(const std::string& what) { engine::Log::Error("Reading Fieldlines: " + what); }

// One line of the text without its end-of-line characters (files written on other systems end
// their lines with CR LF).
std::string_view LineAt(std::string_view text, std::size_t& start) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Stepping past the break, even when there is none, leaves start at text.size() + 1 after the
    // last line; that value ends the loop in ReadTextForm.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// Without a space, find gives npos and substr returns the whole line.
std::string_view FirstToken(std::string_view line) { return line.substr(0, line.find(' ')); }

// Points gather in current until the next "n" closes the line. Lines that start with another token
// are ignored.
std::optional<FieldLines> ReadTextForm(std::string_view text, const Vector3& offset) {
    FieldLines result;
    FieldLine current;
    std::size_t start = 0;
    for (int lineNumber = 1; start <= text.size(); ++lineNumber) {
        std::string_view line = LineAt(text, start);
        std::vector<std::string> tokens = engine::Split(line, ' ');
        // The first token is read without a check, so Split must give at least one token for an
        // empty line as well.
        if (tokens[0] == "n") {
            // The test keeps the opening "n", or two in a row, from adding a line without points.
            if (!current.empty()) result.push_back(std::move(current));
            // A moved-from vector has no guaranteed content, so it is cleared before it is filled
            // again.
            current.clear();
        } else if (tokens[0] == "v") {
            // Four tokens are the "v" itself and three coordinates; further ones are ignored.
            if (tokens.size() < 4) {
                Fail("line " + std::to_string(lineNumber) + ": a \"v\" line needs x, y and z");
                return std::nullopt;
            }
            float xyz[3];
            for (int axis = 0; axis < 3; ++axis) {
                std::optional<float> value = engine::ParseFloat(tokens[axis + 1]);
                if (!value || !std::isfinite(*value)) {
                    Fail("line " + std::to_string(lineNumber) + ": \"" + tokens[axis + 1] + "\" is not a number");
                    return std::nullopt;
                }
                xyz[axis] = *value;
            }
            current.push_back(ToScene(offset, xyz[0], xyz[1], xyz[2]));
        }
    }
    // No "n" follows the last line of points, so it is added here.
    if (!current.empty())
        result.push_back(std::move(current));
    else
        engine::Log::Error("Reading Fieldlines apf ERROR");
    return result;
}

std::optional<FieldLines> ReadJsonForm(std::string_view text, const Vector3& offset) {
    std::string error;
    std::optional<engine::Json> document = engine::ParseJson(text, &error);
    if (!document) {
        Fail("JSON: " + error);
        return std::nullopt;
    }
    // The order matters: the key is looked up once the document is known to be an object, and its
    // type is tested once the key is known to exist.
    if (!document->is_object() || !document->contains("lines") || !(*document)["lines"].is_array()) {
        Fail("JSON: no \"lines\" array");
        return std::nullopt;
    }
    const engine::Json& lines = (*document)["lines"];
    engine::Log::Info(engine::DumpJson(lines));
    engine::Log::Info(std::to_string(lines.size()));

    FieldLines result;
    result.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const engine::Json& numbers = lines[i];
        const std::string element = "JSON: line " + std::to_string(i);
        if (!numbers.is_array()) {
            Fail(element + " is not an array");
            return std::nullopt;
        }
        // Points are flat triples: 6 numbers make two points, 7 are refused. An empty array passes
        // and yields a line without points, unlike in the text form.
        if (numbers.size() % 3 != 0) {
            Fail(element + ": " + std::to_string(numbers.size()) + " numbers are not whole points");
            return std::nullopt;
        }
        FieldLine line;
        line.reserve(numbers.size() / 3);
        for (std::size_t k = 0; k < numbers.size(); k += 3) {
            float xyz[3];
            for (std::size_t axis = 0; axis < 3; ++axis) {
                const engine::Json& value = numbers[k + axis];
                if (!value.is_number()) {
                    Fail(element + ": value " + std::to_string(k + axis) + " is not a number");
                    return std::nullopt;
                }
                xyz[axis] = static_cast<float>(value.get<double>());
                // A number that fits a double may exceed the float range, such as 1e39, and is
                // caught after the conversion.
                if (!std::isfinite(xyz[axis])) {
                    Fail(element + ": value " + std::to_string(k + axis) + " is out of range");
                    return std::nullopt;
                }
            }
            line.push_back(ToScene(offset, xyz[0], xyz[1], xyz[2]));
        }
        result.push_back(std::move(line));
    }
    return result;
}

}  // namespace

// A failed read also drops the lines of an earlier one, so GetFieldLines does not return stale
// data.
std::optional<FieldLines> ReadJson::ReadFile(std::string_view fieldlines_file_content, const engine::Vector3& Offset) {
    if (fieldlines_file_content.empty()) {
        Fail("the text is empty");
        m_fieldlines.reset();
        return std::nullopt;
    }
    std::size_t start = 0;
    // start is a throwaway position: the chosen reader begins again at the top. Text that opens
    // with anything but "n", even a "v" line, goes to the JSON parser.
    bool textForm = FirstToken(LineAt(fieldlines_file_content, start)) == "n";
    m_fieldlines = textForm ? ReadTextForm(fieldlines_file_content, Offset) : ReadJsonForm(fieldlines_file_content, Offset);
    return m_fieldlines;
}

}  // namespace ParseData::ParsePDB
