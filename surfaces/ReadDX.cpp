// OpenDX regular-grid reading. The header is read line by line, tokens split at runs of blanks
// and tabs (writers pad with several); the values are one stream of numbers parsed in place from
// the text read once. Nothing is replaced until the whole file has been checked.
#include "surfaces/ReadDX.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_set>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"
#include "meshing/Splitting.hpp"
#include "model/MoleculeModel.hpp"
#include "surfaces/GenerateMesh.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vector3;

// Turns the text of an OpenDX grid file into the component's scalar grid and, on request, into
// field vectors and iso-surface objects. ReadFile loads the bytes and hands them to ReadText,
// which runs Parse into a separate result and moves that into the members once no refusal was
// thrown. Parse walks the header through Reader, then scans the values straight from the same
// text. calGradient and isoSurface work from the stored grid, spacing and origin, so a successful
// read has to come first. The grid frame is the scene mirrored in x, and RightHandedToLeftHanded
// takes finished meshes across.
std::string Text(const Vector3& v) {
    return "(" + engine::FormatFloat(v.x) + ", " + engine::FormatFloat(v.y) + ", " + engine::FormatFloat(v.z) + ")";
}

std::string Seconds(Clock::time_point from, Clock::time_point to) {
    return engine::FormatDouble(std::chrono::duration<double>(to - from).count()) + " s";
}

// Blanks separate tokens inside one line. IsSpace also accepts line breaks, because the values are
// read as one stream whatever their layout in lines.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// What went wrong and where; thrown inside the parser, returned as text at its boundary.
struct Refusal {
    std::string message;
};

// Walks the text by position and hands out views into it, so the text must outlive the reader and
// every view taken from it.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // The 1-based number of the line returned last, 0 before the first one.
    int line() const { return line_; }
    // Offset of the first character after the last line break consumed; Parse starts the value
    // scan here.
    std::size_t position() const { return pos_; }

    // The next line without its line break (LF, CRLF or a lone CR), or none at the end.
    std::optional<std::string_view> NextLine() {
        if (pos_ >= text_.size()) return std::nullopt;
        const std::size_t end = text_.find_first_of("\r\n", pos_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        std::string_view line = text_.substr(pos_, stop - pos_);
        pos_ = stop;
        // The CR is tested before the LF, so CRLF counts as one break. At most one break is
        // consumed per call, so a blank line still comes back as an empty line.
        if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        ++line_;
        return line;
    }

    // Like NextLine, but the line has to exist and hold at least one character, so callers may
    // look at its first character without a check. A line of blanks passes here and is refused
    // later where tokens are demanded.
    std::string_view Require(const char* what) {
        auto line = NextLine();
        if (!line) throw Refusal{"the file ends before the " + std::string(what) + " (line " + std::to_string(line_ + 1) + ")"};
        if (line->empty()) throw Refusal{"line " + std::to_string(line_) + " is empty where the " + what + " was expected"};
        return *line;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 0;
};

// The tokens are views into the line, not copies. Leading, trailing and repeated blanks give no
// empty tokens, and a line of blanks gives an empty list.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// Cuts the excerpt to 60 characters and replaces control characters, tabs included, so that a
// damaged file cannot break up the log message.
std::string Quoted(std::string_view line) {
    constexpr std::size_t kShown = 60;
    std::string shown(line.substr(0, kShown));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32) c = '?';
    return "\"" + shown + (line.size() > kShown ? "...\"" : "\"");
}

// A number that fills the whole token.
template <class T>
std::optional<T> Number(std::string_view token) {
    // std::from_chars does not accept a leading plus sign, though such numbers are valid here, so
    // it is dropped first.
    if (!token.empty() && token[0] == '+') token.remove_prefix(1);
    T value{};
    const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // Both tests are needed: from_chars stops at the first character it cannot use, so "12abc"
    // yields 12 without an error and is caught by the pointer comparison.
    if (ec != std::errc() || ptr != token.data() + token.size()) return std::nullopt;
    return value;
}

// The index must lie within tokens; callers get that from the count they pass to Keyword.
float FiniteAt(const std::vector<std::string_view>& tokens, std::size_t index, int line, const char* what) {
    const auto value = Number<float>(tokens[index]);
    // from_chars also accepts the words "inf" and "nan", so a successful parse does not yet mean a
    // finite number.
    if (!value || !std::isfinite(*value))
        throw Refusal{"line " + std::to_string(line) + ": the " + what + " " + Quoted(tokens[index]) +
                      " is not a finite number"};
    return *value;
}

// Splits the line and checks its first token. count includes the keyword itself: 4 for "delta"
// means three numbers, which makes the indices 1 to 3 valid for the caller. Further tokens are let
// through.
std::vector<std::string_view> Keyword(std::string_view line, int number, const char* keyword, std::size_t count) {
    auto tokens = Tokens(line);
    if (tokens.empty() || tokens[0] != keyword)
        throw Refusal{"line " + std::to_string(number) + ": expected the \"" + keyword + "\" line, found " + Quoted(line)};
    if (tokens.size() < count)
        throw Refusal{"line " + std::to_string(number) + ": the \"" + keyword + "\" line needs " +
                      std::to_string(count - 1) + " numbers: " + Quoted(line)};
    return tokens;
}

// Everything one parse yields, kept apart from the component so that a refusal halfway leaves the
// component's members untouched.
struct Parsed {
    int counts[3] = {0, 0, 0};
    Vector3 origin{0.0f}, delta{0.0f};
    // An owned copy, since it is logged after parsing and does not depend on the text.
    std::string arrayHeader;
    ScalarGrid grid;
    std::size_t valueLines = 0;
    // Points in time between the stages of Parse; ReadText logs the five differences between
    // neighbours.
    Clock::time_point marks[6];
};

// Reads the parts in their fixed order: comments, counts, origin, three deltas, connections, array
// header, values. Each failure is thrown as a Refusal, which ReadText turns into its return text.
Parsed Parse(std::string_view text) {
    Parsed out;
    out.marks[0] = Clock::now();
    if (text.empty()) throw Refusal{"the file is empty"};
    if (std::memchr(text.data(), '\0', text.size())) throw Refusal{"not a text file (it holds NUL bytes)"};
    Reader reader(text);

    std::string_view countsLine;
    for (;;) {
        countsLine = reader.Require("grid-positions line");
        // Lines starting with # are skipped. Require has refused empty lines, so the first
        // character exists.
        if (countsLine[0] != '#') break;
    }
    const auto countTokens = Tokens(countsLine);
    // Five words come before the counts. In "object 1 class gridpositions counts 97 65 33" they
    // are tokens 0 to 4, and the counts are tokens 5 to 7.
    if (countTokens.size() < 8)
        throw Refusal{"line " + std::to_string(reader.line()) +
                      ": expected the grid-positions line with three counts, found " + Quoted(countsLine)};
    std::size_t values = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const auto count = Number<long long>(countTokens[5 + axis]);
        // The upper bound of 2^20 per axis also keeps the product below within range: the running
        // product is at most 2^28 before each multiplication, so it cannot pass 2^48 before it is
        // compared with MAX_VALUES.
        if (!count || *count < 1 || *count > (1 << 20))
            throw Refusal{"line " + std::to_string(reader.line()) + ": the count " + Quoted(countTokens[5 + axis]) +
                          " is not a positive whole number"};
        out.counts[axis] = static_cast<int>(*count);
        values *= static_cast<std::size_t>(*count);
        if (values > ReadDX::MAX_VALUES)
            throw Refusal{"line " + std::to_string(reader.line()) + ": the counts declare more than " +
                          std::to_string(ReadDX::MAX_VALUES) + " values"};
    }
    engine::Log::Debug(" taille de la grille : " + std::to_string(out.counts[0]) + " " + std::to_string(out.counts[1]) +
                       " " + std::to_string(out.counts[2]));
    out.marks[1] = Clock::now();

    {
        const auto tokens = Keyword(reader.Require("origin line"), reader.line(), "origin", 4);
        out.origin = Vector3(FiniteAt(tokens, 1, reader.line(), "origin"), FiniteAt(tokens, 2, reader.line(), "origin"),
                             FiniteAt(tokens, 3, reader.line(), "origin"));
    }
    out.marks[2] = Clock::now();

    for (int axis = 0; axis < 3; ++axis) {
        // Only the diagonal entry is read: the grid axes are the coordinate axes.
        const auto tokens = Keyword(reader.Require("delta line"), reader.line(), "delta", 4);
        const float spacing = FiniteAt(tokens, 1 + axis, reader.line(), "spacing");
        // Besides zero, negative spacings are refused; calGradient later divides by these numbers.
        if (spacing <= 0.0f)
            throw Refusal{"line " + std::to_string(reader.line()) + ": the spacing along " + "xyz"[axis] + " is " +
                          Quoted(tokens[1 + axis]) + "; it must be above 0"};
        (axis == 0 ? out.delta.x : axis == 1 ? out.delta.y : out.delta.z) = spacing;
    }
    out.marks[3] = Clock::now();

    // This line has to be present and not empty, but its content is not looked at, as the counts
    // are already known.
    reader.Require("grid-connections line");
    const std::string_view header = reader.Require("array header line");
    out.arrayHeader = std::string(header);
    const auto headerTokens = Tokens(header);
    // An array header without "items" is accepted. If the word is there, the number after it must
    // equal the product of the counts: 97 x 65 x 33 needs "items 208065". The loop stops one token
    // early so that t + 1 stays valid.
    for (std::size_t t = 0; t + 1 < headerTokens.size(); ++t)
        if (headerTokens[t] == "items") {
            const auto items = Number<long long>(headerTokens[t + 1]);
            // A negative number turns into a huge unsigned one in the cast and so fails the
            // comparison too.
            if (!items || static_cast<std::size_t>(*items) != values)
                throw Refusal{"line " + std::to_string(reader.line()) + ": the array holds " +
                              std::string(headerTokens[t + 1]) + " items but the counts declare " +
                              std::to_string(values) + " values"};
        }
    out.marks[4] = Clock::now();

    // Every value takes at least one character and one separator: a short file is refused here,
    // before its grid is allocated.
    const std::size_t start = reader.position();
    const std::size_t remaining = text.size() - start;
    // The last value needs no separator, hence the + 1. Three values fit in the 5 bytes of "1 2 3"
    // (5 + 1 = 2 x 3), while 4 bytes are refused.
    if (remaining + 1 < 2 * values)
        throw Refusal{"the counts declare " + std::to_string(values) + " values but only " + std::to_string(remaining) +
                      " bytes follow the header"};

    const int firstValueLine = reader.line() + 1;
    // Counts line feeds from the start of the values when a line number is wanted, which spares
    // the value loop from tracking lines.
    auto lineAt = [&](const char* at) {
        return firstValueLine + static_cast<int>(std::count(text.data() + start, at, '\n'));
    };
    out.grid = ScalarGrid(out.counts[0], out.counts[1], out.counts[2]);
    // Values are stored in file order, which matches ScalarGrid with z running fastest. With
    // counts 2, 3, 4, value 17 (from 0) lands at (1, 1, 1), since (1 x 3 + 1) x 4 + 1 = 17.
    float* cell = out.grid.values.data();
    const char* p = text.data() + start;
    const char* const end = text.data() + text.size();
    for (std::size_t n = 0; n < values; ++n) {
        while (p < end && IsSpace(*p)) ++p;
        if (p == end)
            throw Refusal{"the file ends after " + std::to_string(n) + " of the " + std::to_string(values) +
                          " values the counts declare"};
        // The token's end is found before parsing, so that trailing characters as in "1.5x" are
        // noticed and the message can quote the whole token.
        const char* tokenEnd = p;
        while (tokenEnd < end && !IsSpace(*tokenEnd)) ++tokenEnd;
        const char* q = *p == '+' ? p + 1 : p;
        const auto [ptr, ec] = std::from_chars(q, tokenEnd, cell[n]);
        if (ec != std::errc() || ptr != tokenEnd) {
            const std::string_view token(p, static_cast<std::size_t>(tokenEnd - p));
            // These words open the sections after the data, so meeting one here means too few
            // values; it gets a message of its own instead of "not a number".
            if (token == "attribute" || token == "object" || token == "component" || token == "end")
                throw Refusal{"line " + std::to_string(lineAt(p)) + ": the values end after " + std::to_string(n) +
                              " of the " + std::to_string(values) + " the counts declare (found " + Quoted(token) + ")"};
            throw Refusal{"line " + std::to_string(lineAt(p)) + ": value " + std::to_string(n + 1) + " " +
                          Quoted(token) + " is not a number"};
        }
        if (!std::isfinite(cell[n]))
            throw Refusal{"line " + std::to_string(lineAt(p)) + ": value " + std::to_string(n + 1) + " " +
                          Quoted(std::string_view(p, static_cast<std::size_t>(tokenEnd - p))) + " is not finite"};
        p = tokenEnd;
    }
    // The values must end where the counts say: a further number means the counts are wrong.
    const char* last = p;
    while (p < end && IsSpace(*p)) ++p;
    if (p < end) {
        const char* tokenEnd = p;
        while (tokenEnd < end && !IsSpace(*tokenEnd)) ++tokenEnd;
        // Words after the values, such as an attribute section, are accepted unread. Reading as
        // double means that a number too large for a float still counts as a further value.
        if (Number<double>(std::string_view(p, static_cast<std::size_t>(tokenEnd - p))))
            throw Refusal{"line " + std::to_string(lineAt(p)) + ": more values follow the " + std::to_string(values) +
                          " the counts declare"};
    }
    // last marks the end of the final value, before the trailing space was skipped, so blank lines
    // behind the data do not add to the count.
    out.valueLines = static_cast<std::size_t>(lineAt(last) - firstValueLine + 1);
    out.marks[5] = Clock::now();
    return out;
}

}  // namespace

std::string ReadDX::ReadFile(const std::string& file_name) { return ReadFile(file_name, Vector3(0.0f)); }

std::string ReadDX::ReadFile(const std::string& file_name, Vector3 offset) {
    // Binary mode keeps the line breaks as they are in the file, which lets the size from tellg
    // match the bytes read.
    std::ifstream in(file_name, std::ios::binary);
    if (!in) {
        const std::string message = "ReadDX: cannot open " + file_name + ": " + std::strerror(errno);
        engine::Log::Error(message);
        return message;
    }
    std::string text;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), size);
        // Cuts the text to the bytes that really arrived, so a short read leaves no NUL padding
        // for Parse to refuse.
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        const std::string message = "ReadDX: cannot read " + file_name;
        engine::Log::Error(message);
        return message;
    }
    return ReadText(text, offset, file_name);
}

// Parse fills a local result, and the members change after the try block, so a refusal keeps the
// earlier grid together with its matching counts, spacing and field vectors.
std::string ReadDX::ReadText(std::string_view text, Vector3 offset, const std::string& source) {
    Parsed parsed;
    try {
        parsed = Parse(text);
    } catch (const Refusal& refusal) {
        const std::string message = "ReadDX: " + source + ": " + refusal.message;
        engine::Log::Error(message + (loaded ? "; the earlier grid is kept" : ""));
        return message;
    }
    _grid = std::move(parsed.grid);
    // The old field vectors belong to the replaced grid; getGradient gives zero until calGradient
    // runs again.
    gradient.clear();
    X = _dim[0] = parsed.counts[0];
    Y = _dim[1] = parsed.counts[1];
    Z = _dim[2] = parsed.counts[2];
    _delta = parsed.delta;
    // The offset is subtracted in x because this frame is mirrored. With a file origin of 10 and
    // an offset of 4, x becomes 6, and mirroring gives -6 in the scene, which is 4 - 10.
    _origin = Vector3(parsed.origin.x - offset.x, parsed.origin.y + offset.y, parsed.origin.z + offset.z);
    engine::Log::Debug("ReadDX :: Delta DX - " + Text(_delta));
    engine::Log::Debug("ReadDX :: Origin DX - " + Text(_origin));
    engine::Log::Debug("ReadDX :: Offset DX - " + Text(offset));
    engine::Log::Debug(parsed.arrayHeader);
    engine::Log::Debug("ReadDX :: test compteur - " + std::to_string(3 * parsed.valueLines));
    const auto& m = parsed.marks;
    engine::Log::Debug("ReadDX :: taille - " + Seconds(m[0], m[1]));
    engine::Log::Debug("ReadDX :: lecture origine - " + Seconds(m[1], m[2]));
    engine::Log::Debug("ReadDX :: lecture de delta - " + Seconds(m[2], m[3]));
    engine::Log::Debug("ReadDX :: ligne vide - " + Seconds(m[3], m[4]));
    engine::Log::Debug("ReadDX :: grille lu - " + Seconds(m[4], m[5]));
    loaded = true;
    return {};
}

Vector3 ReadDX::GetDelta() const {
    engine::Log::Debug(Text(_delta));
    return _delta;
}

Vector3 ReadDX::GetOrigin() const {
    engine::Log::Debug(" ori: " + Text(_origin));
    return _origin;
}

Vector3 ReadDX::getGradient(int x, int y, int z) const {
    // The size comparison catches vectors not yet computed. After Clear both sizes are 0 and
    // match, but the range checks then fail because X, Y and Z are 0.
    if (gradient.size() != _grid.Size() || x < 0 || y < 0 || z < 0 || x >= X || y >= Y || z >= Z) return Vector3(0.0f);
    return gradient[_grid.Index(x, y, z)];
}

void ReadDX::calGradient() {
    // Filling with zero first is what gives the face points their value, as the loops skip them.
    // An axis with fewer than three points has no inner point, so the whole result stays zero.
    gradient.assign(_grid.Size(), Vector3(0.0f));
    for (int i = 1; i + 1 < X; ++i)
        for (int j = 1; j + 1 < Y; ++j)
            for (int k = 1; k + 1 < Z; ++k)
                gradient[_grid.Index(i, j, k)] = Vector3(-(_grid(i + 1, j, k) - _grid(i - 1, j, k)) / _delta.x,
                                                         -(_grid(i, j + 1, k) - _grid(i, j - 1, k)) / _delta.y,
                                                         -(_grid(i, j, k + 1) - _grid(i, j, k - 1)) / _delta.z);
}

// Each call mirrors again, so a mesh must pass through once; a second call would undo the first.
void ReadDX::RightHandedToLeftHanded(engine::Mesh& m) {
    // Copies are taken because Clear empties the mesh before the changed data is put back.
    std::vector<Vector3> vertices = m.vertices();
    std::vector<int> triangles = m.triangles();
    std::vector<engine::Color> colors = m.colors();
    for (auto& v : vertices) v.x = -v.x;
    // Mirroring one axis reverses the turning sense of each triangle, so the first and third
    // corners change places: (0, 1, 2) becomes (2, 1, 0).
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) std::swap(triangles[t], triangles[t + 2]);
    m.Clear();
    m.SetVertices(std::move(vertices));
    m.SetTriangles(std::move(triangles), 0);
    if (!colors.empty()) m.SetColors(std::move(colors));
    m.RecalculateNormals();
}

std::string ReadDX::isoSurface(float threshold, engine::Color color, const std::string& tag, bool transparency) {
    if (_grid.Empty()) {
        engine::Log::Error("ReadDX::isoSurface > no OpenDX grid has been read");
        return "no OpenDX grid has been read";
    }
    // Looked up before anything is built, so a missing parent leaves no stray surface objects in
    // the scene.
    engine::GameObject* manager = engine::GameObject::Find("ElectIsoManager");
    if (!manager) {
        engine::Log::Error("ReadDX::isoSurface > no scene object \"ElectIsoManager\"");
        return "no scene object \"ElectIsoManager\"";
    }
    // Remembers the objects that already carry the tag. The loop after the build skips them,
    // otherwise older surfaces would be mirrored a second time and recoloured.
    std::unordered_set<engine::GameObject*> earlier;
    for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(tag)) earlier.insert(object);

    engine::Log::Info("Entering :: before marching cubes instance");
    // The tag is handed over through shared state, so it has to be set before the surface objects
    // are created.
    GenerateMesh::TAG = tag;
    MeshData mesh = GenerateMesh::BuildSurface(_grid, threshold, _delta, _origin, true);
    Splitting splitting;
    GenerateMesh::CreateSurfaceObjects(splitting.Split(std::move(mesh)));
    GenerateMesh::Release();
    engine::Log::Info("Exiting :: finished marching cubes");

    const std::string shader = transparency ? "Transparent/Zsorted" : "Diffuse";
    // With transparency the alpha of the given color is replaced by 0.5, not multiplied.
    const engine::Color tint(color.r, color.g, color.b, transparency ? 0.5f : color.a);
    std::vector<Vector3> sceneVertices;
    for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(tag)) {
        if (earlier.count(object)) continue;
        object->transform()->SetParent(manager->transform(), false);
        if (auto* filter = object->GetComponent<engine::MeshFilter>())
            if (engine::Mesh* m = filter->mesh()) {
                RightHandedToLeftHanded(*m);
                // Collected after mirroring, so the shared vertex list is in the scene frame.
                sceneVertices.insert(sceneVertices.end(), m->vertices().begin(), m->vertices().end());
            }
        if (auto* renderer = object->GetComponent<engine::MeshRenderer>())
            if (engine::Material* material = renderer->material()) {
                material->SetShader(engine::Shader::Find(shader));
                material->SetColor("_Color", tint);
            }
    }
    // Replaces the shared list with the vertices of this surface alone.
    Molecule::Model::MoleculeModel::vertices = std::move(sceneVertices);
    return {};
}

// Puts back the initial state of the members; the spacing returns to 1, not 0.
void ReadDX::Clear() {
    _grid = ScalarGrid();
    gradient.clear();
    _dim[0] = _dim[1] = _dim[2] = X = Y = Z = 0;
    _delta = Vector3(1.0f);
    _origin = Vector3(0.0f);
    loaded = false;
}
