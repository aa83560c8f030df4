// The chart registry, the charts' ring buffers and their drawing into textures.
#include "tools/PlotManager.hpp"

#include <cmath>
#include <cstdlib>
#include <span>

#include "engine/imgui/GUI.hpp"
#include "engine/imgui/ImmediateGui.hpp"
#include "engine/render/Texture2D.hpp"

using engine::Color;
using engine::Texture2D;

namespace {

// Set by Awake and cleared by OnDestroy or the destructor, so Instance() returns nullptr until the
// first Awake; a later Awake replaces an earlier one.
PlotManager* g_instance = nullptr;

// A view of the vector's own memory, not a copy: it is valid only while the vector lives and is
// not resized. The size assertion is what makes four bytes per pixel correct.
std::span<const std::uint8_t> Bytes(const std::vector<engine::Color32>& pixels) {
    static_assert(sizeof(engine::Color32) == 4);
    return {reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * 4};
}

bool InGuiPass() {
    const engine::gui::ImmediateGui* gui = engine::gui::ImmediateGui::Current();
    return gui && gui->inPass();
}

}  // namespace

const Color PlotManager::kZeroLineColor = Color::yellow();

// ---- Plotter

PlotManager::Plotter::Plotter(std::string chartName, float min, float max, const Color& color, float x, float y,
                              const Texture2D& blank)
    : name(std::move(chartName)), plotColor(color) {
    gridRect = engine::Rect{x, y, static_cast<float>(blank.width()), static_cast<float>(blank.height())};
    grid = Texture2D::Create(blank.width(), blank.height(), engine::TextureFormat::RGBA32, false);
    gridWidth = grid->width();
    gridHeight = grid->height();
    // Draw writes these pixels back over the texture before each redraw, so the copy must match
    // the size of grid, which is created from the same blank.
    buffer = blank.GetPixels32();
    data.assign(static_cast<std::size_t>(std::max(gridWidth, 0)), 0);
    dataIndex = -1;
    dataFull = false;
    floor = 0;
    // Must follow the gridHeight assignment, because the row mapping is computed from it.
    InitRange(min, max);
}

PlotManager::Plotter::Plotter(std::string chartName, float min, float max, const Color& color, Plotter& parent) {
    InitPlotterChild(std::move(chartName), min, max, color, parent);
}

PlotManager::Plotter::Plotter(std::string chartName, const Color& color, Plotter& parent) {
    InitPlotterChild(std::move(chartName), parent.minValue, parent.maxValue, color, parent);
}

// Maps min to floor and max to top. With a height of 262, extra is 45 and top is 307, so the range
// -1 to 1 gives a scale of 2 / 307 and puts zero at row 153. Rows from 262 up are valid results
// but lie outside the texture.
void PlotManager::Plotter::InitRange(float min, float max) {
    minValue = min;
    maxValue = max;
    floor = 0;
    // Rows above the texture: maxValue maps beyond the top row.
    const int extra = static_cast<int>(std::nearbyint(0.17f * static_cast<float>(gridHeight)));
    top = gridHeight + extra + floor;
    scale = (max - min) / static_cast<float>(gridHeight + extra + floor);
    zeroLine = -1;
    if (min < 0.0f && max > 0.0f) zeroLine = floor + static_cast<int>(-min / scale);
}

void PlotManager::Plotter::InitPlotterChild(std::string chartName, float min, float max, const Color& color,
                                            Plotter& parent) {
    name = std::move(chartName);
    plotColor = color;
    const Texture2D* texture = parent.Target();
    gridWidth = texture ? texture->width() : parent.gridWidth;
    gridHeight = texture ? texture->height() : parent.gridHeight;
    data.assign(static_cast<std::size_t>(std::max(gridWidth, 0)), 0);
    InitRange(min, max);
    child = true;
    // Parent and child are linked by raw pointers. They stay valid when plots_ grows, because it
    // holds each Plotter through a unique_ptr and only those pointers move.
    Parent = &parent;
    parent.AddChild(*this);
}

void PlotManager::Plotter::AddChild(Plotter& chart) {
    for (const Plotter* existing : children)
        if (existing->name == chart.name) return;
    children.push_back(&chart);
}

Texture2D* PlotManager::Plotter::Target() const {
    const Plotter* root = this;
    while (root->child && root->Parent) root = root->Parent;
    return root->grid.get();
}

void PlotManager::Plotter::Add(float y) {
    if (!std::isfinite(y) || gridWidth <= 0) return;
    // The index advances before the store, so it rests on the newest entry. At width 354 the 355th
    // value wraps to 0, overwrites the oldest one and sets dataFull.
    dataIndex += 1;
    if (dataIndex == gridWidth) {
        dataIndex = 0;
        dataFull = true;
    }
    int row;
    if (y > maxValue) {
        row = top;
    } else if (y < minValue) {
        row = floor;
    } else {
        // An empty range (min == max) puts every value on the floor.
        const float rows = scale > 0.0f ? (y - minValue) / scale : 0.0f;
        // The cap keeps float rounding from carrying a value at maxValue past top.
        row = floor + static_cast<int>(std::min(rows, static_cast<float>(top - floor)));
    }
    data[static_cast<std::size_t>(dataIndex)] = row;
}

// Draws from the newest value at the right edge to older ones on the left, one column per value.
// With width 354 and dataIndex 2 before any wrap, entries 2, 1 and 0 land in columns 353, 352 and
// 351. A single value draws nothing, since a segment needs two points.
void PlotManager::Plotter::DrawValues(Texture2D& texture) const {
    if (dataIndex < 0) return;
    const int width = texture.width();
    int column = width - 1;
    bool havePrevious = false;
    int previousX = 0, previousY = 0;
    auto visit = [&](int index) {
        const int row = data[static_cast<std::size_t>(index)];
        if (havePrevious) DrawLine(texture, previousX, previousY, column, row, plotColor);
        previousX = column;
        previousY = row;
        havePrevious = true;
        --column;
    };
    for (int i = dataIndex; i >= 0; --i) visit(i);
    // After a wrap, the entries above dataIndex are the older part of the ring; the one right
    // after the newest is the oldest and comes last.
    if (dataFull)
        for (int i = gridWidth - 1; i > dataIndex; --i) visit(i);
}

void PlotManager::Plotter::Draw() {
    Texture2D* texture = grid.get();
    if (!texture) return;
    // Restoring the blank first removes the lines of the previous redraw; without it they would
    // pile up.
    texture->SetRawData(Bytes(buffer));
    DrawValues(*texture);
    // Zero can fall into the rows above the texture: a range of -9 to 1 at height 262 puts it at
    // row 276, and no line is drawn.
    if (zeroLine > 0 && zeroLine < gridHeight) {
        const engine::Color32 yellow = kZeroLineColor.ToColor32();
        for (int x = 0; x <= gridWidth - 2; ++x) texture->SetPixel32(x, zeroLine, yellow);
    }
    texture->Apply(false);
    // Children come after the chart's own line, so theirs lie on top, and before the label, so
    // that the picture shown includes them.
    for (Plotter* chart : children) chart->DrawChild();
    if (InGuiPass()) {
        static engine::gui::GUIStyle plain = [] {
            engine::gui::GUIStyle style("plot");
            style.padding = {};
            return style;
        }();
        engine::gui::GUI::Label(gridRect,
                                engine::gui::GUIContent(engine::gui::GUIImage(texture, gridRect.width, gridRect.height)),
                                plain);
    }
}

void PlotManager::Plotter::DrawChild() {
    Texture2D* texture = Target();
    if (!texture) return;
    // An empty child draws nothing itself but still passes the call on to its children.
    if (HasValues()) {
        DrawValues(*texture);
        texture->Apply(false);
    }
    // A child of a child draws into the same texture.
    for (Plotter* chart : children) chart->DrawChild();
}

// Leaving out the end point lets the next segment of a polyline start there. From (10, 5) to (7,
// 6) the doubled deltas are dx 6 and dy 2, fraction starts at -1, and the pixels written are (10,
// 5), (9, 5) and (8, 6).
void PlotManager::Plotter::DrawLine(Texture2D& texture, int x0, int y0, int x1, int y1, const Color& color) {
    const engine::Color32 pixel = color.ToColor32();
    texture.SetPixel32(x0, y0, pixel);
    int dy = y1 - y0;
    int dx = x1 - x0;
    const int stepy = dy < 0 ? -1 : 1;
    const int stepx = dx < 0 ? -1 : 1;
    dy = 2 * std::abs(dy);
    dx = 2 * std::abs(dx);
    if (dx > dy) {
        int fraction = dy - dx / 2;
        while (std::abs(x0 - x1) > 1) {
            x0 += stepx;
            if (fraction >= 0) {
                y0 += stepy;
                fraction -= dx;
            }
            fraction += dy;
            texture.SetPixel32(x0, y0, pixel);
        }
    } else {
        // Steep and diagonal lines advance one row per pixel instead, so that a large jump between
        // neighbouring columns leaves no gaps.
        int fraction = dx - dy / 2;
        while (std::abs(y0 - y1) > 1) {
            if (fraction >= 0) {
                x0 += stepx;
                fraction -= dy;
            }
            y0 += stepy;
            fraction += dx;
            texture.SetPixel32(x0, y0, pixel);
        }
    }
}

// ---- PlotManager

PlotManager* PlotManager::Instance() { return g_instance; }

PlotManager::~PlotManager() {
    // The comparison keeps a manager that goes away late from clearing a newer one that has taken
    // its place.
    if (g_instance == this) g_instance = nullptr;
}

void PlotManager::Awake() { g_instance = this; }

void PlotManager::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

std::shared_ptr<Texture2D> PlotManager::MakeBlank(int width, int height) {
    auto blank = Texture2D::Create(width, height, engine::TextureFormat::RGBA32, false);
    const engine::Color32 panel(20, 24, 32, 210), line(60, 70, 88, 210), border(120, 130, 150, 255);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), panel);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            engine::Color32& p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                        static_cast<std::size_t>(x)];
            // The border test comes first because 0 is also a multiple of 50. At the default size
            // the inner lines fall on x = 50 to 350 and y = 50 to 250.
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
                p = border;
            else if (x % 50 == 0 || y % 50 == 0)
                p = line;
        }
    blank->SetPixels32(std::move(pixels));
    blank->Apply(false);
    return blank;
}

// Generated on first need and then reused. Root charts copy the pixels when they are created, so
// replacing grid later affects only charts created afterwards.
const Texture2D& PlotManager::Blank() {
    if (!grid) grid = MakeBlank();
    return *grid;
}

// Takes no lock itself: PlotCreate and PlotAdd call it while holding mutex_, which is not
// recursive, so locking here would deadlock them.
PlotManager::Plotter* PlotManager::Find(std::string_view name) {
    for (const auto& chart : plots_)
        if (chart->name == name) return chart.get();
    return nullptr;
}

void PlotManager::PlotCreate(const std::string& name, float min, float max, const Color& color, float x, float y) {
    std::lock_guard lock(mutex_);
    if (Find(name)) return;
    plots_.push_back(std::make_unique<Plotter>(name, min, max, color, x, y, Blank()));
}

void PlotManager::PlotCreate(const std::string& name, float min, float max, const Color& color,
                             const std::string& parent) {
    std::lock_guard lock(mutex_);
    if (Find(name)) return;
    Plotter* owner = Find(parent);
    if (!owner) return;
    plots_.push_back(std::make_unique<Plotter>(name, min, max, color, *owner));
}

void PlotManager::PlotCreate(const std::string& name, const Color& color, const std::string& parent) {
    std::lock_guard lock(mutex_);
    if (Find(name)) return;
    Plotter* owner = Find(parent);
    if (!owner) return;
    plots_.push_back(std::make_unique<Plotter>(name, color, *owner));
}

void PlotManager::PlotAdd(std::string_view name, float value) {
    std::lock_guard lock(mutex_);
    if (Plotter* chart = Find(name)) chart->Add(value);
}

void PlotManager::DrawAll() {
    std::lock_guard lock(mutex_);
    // Children are skipped because their root draws them; calling them here would draw them twice.
    for (const auto& chart : plots_)
        if (!chart->child) chart->Draw();
}

void PlotManager::OnGUI() {
    // The GUI has no per-component depth: charts are drawn in the pass order of their component.
    DrawAll();
}
