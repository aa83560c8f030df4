// Small scrolling line charts of values fed frame by frame. Each chart is a texture on which a
// ring buffer of the latest values is drawn as a polyline over a blank background picture; a
// chart may carry child charts drawing their own values, colour and range into its texture.
// The scene holds one PlotManager; its users reach it through Instance() and address charts by
// name.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Texture2D;
}

class PlotManager : public engine::Component {
public:
    class Plotter {
    public:
        // A root chart at a screen position (GUI coordinates, from the top left).
        Plotter(std::string name, float min, float max, const engine::Color& color, float x, float y,
                const engine::Texture2D& blank);
        // A child chart with its own range, drawn into the parent's texture.
        Plotter(std::string name, float min, float max, const engine::Color& color, Plotter& parent);
        // A child chart with the parent's range.
        Plotter(std::string name, const engine::Color& color, Plotter& parent);

        Plotter(const Plotter&) = delete;
        Plotter& operator=(const Plotter&) = delete;

        std::string name;
        engine::Color plotColor{0, 1, 0, 1};
        engine::Rect gridRect;
        std::shared_ptr<engine::Texture2D> grid;  // root charts only
        int gridWidth = 0, gridHeight = 0;
        float minValue = 0, maxValue = 0;
        float scale = 0;  // value units per texture row
        int floor = 0;
        int top = 0;  // the row of values above maxValue, above the texture
        std::vector<engine::Color32> buffer;  // the blank's pixels (root charts)
        std::vector<int> data;                // ring buffer of rows, one per column
        int dataIndex = -1;                   // newest entry; -1 while empty
        bool dataFull = false;                // the ring buffer has wrapped
        int zeroLine = -1;                    // row of the value 0, -1 when 0 is not strictly inside
        bool child = false;
        Plotter* Parent = nullptr;
        std::vector<Plotter*> children;  // in the order added

        void AddChild(Plotter& chart);
        // Non-finite values are not measurements: they are dropped.
        void Add(float y);
        // Redraws the texture (blank, own line, zero line, children) and shows it at gridRect
        // when a GUI pass is running.
        void Draw();
        void DrawChild();
        // Integer Bresenham from (x0, y0) towards (x1, y1), stopping one step short of the end;
        // pixels outside the texture are not written.
        static void DrawLine(engine::Texture2D& texture, int x0, int y0, int x1, int y1, const engine::Color& color);

        // The texture this chart draws on: its own, or its root's.
        engine::Texture2D* Target() const;
        bool HasValues() const { return dataIndex >= 0; }

    private:
        void InitPlotterChild(std::string chartName, float min, float max, const engine::Color& color,
                              Plotter& parent);
        void InitRange(float min, float max);
        void DrawValues(engine::Texture2D& texture) const;
        void DrawTree();
    };

    static constexpr int kBlankWidth = 354;
    static constexpr int kBlankHeight = 262;
    static const engine::Color kZeroLineColor;

    int depth = 2;
    // The blank chart picture every root chart copies; the generated one unless the scene sets one.
    std::shared_ptr<engine::Texture2D> grid;

    static PlotManager* Instance();

    ~PlotManager() override;
    void Awake() override;
    void OnDestroy() override;
    void OnGUI() override;

    // Nothing happens when a chart of that name exists.
    void PlotCreate(const std::string& name, float min, float max, const engine::Color& color, float x, float y);
    // Nothing happens when the name exists or the parent does not.
    void PlotCreate(const std::string& name, float min, float max, const engine::Color& color,
                    const std::string& parent);
    void PlotCreate(const std::string& name, const engine::Color& color, const std::string& parent);
    // A name without a chart is ignored. Safe from another thread.
    void PlotAdd(std::string_view name, float value);

    // Runs Draw on every root chart in the order of creation (the GUI pass does this).
    void DrawAll();

    // Root and child charts alike, in the order of creation; nullptr for an unknown name.
    Plotter* Find(std::string_view name);
    const std::vector<std::unique_ptr<Plotter>>& plots() const { return plots_; }

    // The generated blank: a dark panel with a faint grid, kBlankWidth by kBlankHeight.
    static std::shared_ptr<engine::Texture2D> MakeBlank(int width = kBlankWidth, int height = kBlankHeight);

private:
    const engine::Texture2D& Blank();

    std::vector<std::unique_ptr<Plotter>> plots_;
    // Charts are fed from worker threads too (the RNA pair count).
    std::mutex mutex_;
};
