// A repeated GUI pass of the desktop viewer allocates nothing once its fonts are built and its
// rows measured: labels with numbers in them are formatted without the heap.
#include "AllocationCounter.hpp"
#include "DesktopFixture.hpp"

#include <cmath>
#include <limits>

#include "desktop_ui/LabelText.hpp"
#include "engine/core/Numbers.hpp"

namespace desktoptest {
namespace {

using C = GUIMoleculeController;

class GuiPassAllocationTest : public DesktopTest {
protected:
    void OpenWindows() {
        C::showOpenMenu = false;
        C::showAtomMenu = C::showSecStructMenu = C::showSurfaceMenu = C::showManipulatorMenu = C::showAdvMenu = true;
    }
    void Pass() {
        gui->RunPass({static_cast<float>(kWidth), static_cast<float>(kHeight)}, 1.0f / 60.0f,
                     [&] { DesktopMenus::Pass(*controller); });
    }
    // Allocations of three passes after five that build fonts and measure rows.
    long AllocationsOfLaterPasses() {
        gui->SetRenderEnabled(false);
        for (int i = 0; i < 5; ++i) Pass();
        AllocationCount::Start();
        for (int i = 0; i < 3; ++i) Pass();
        return AllocationCount::Stop();
    }
};

TEST(TwoDecimalLabel, WritesTheTextOfAConcatenatedLabel) {
    const float inf = std::numeric_limits<float>::infinity();
    for (float value : {0.4f, 0.00001f, -3.0f, 2.005f, 1e30f, std::numeric_limits<float>::max(), -inf, inf,
                        std::nanf("")})
        EXPECT_EQ(std::string(UI::TwoDecimalLabel("Helix diameter: ", value).view()),
                  "Helix diameter: " + engine::FormatFloat(static_cast<double>(value), 2))
            << value;
    EXPECT_EQ(std::string(UI::TwoDecimalLabel("", 1.0f).view()), "1.00");
}

TEST_F(GuiPassAllocationTest, CounterSeesAnAllocation) {
    AllocationCount::Start();
    auto box = std::make_unique<int>(7);
    const long counted = AllocationCount::Stop();
    EXPECT_EQ(*box, 7);
    EXPECT_EQ(counted, 1);
}

TEST_F(GuiPassAllocationTest, RepeatedPassWithoutMoleculeAllocatesNothing) {
    OpenViewer();
    OpenWindows();
    EXPECT_EQ(AllocationsOfLaterPasses(), 0);
    ASSERT_NE(recorder().FindWindow(42), nullptr);
}

TEST_F(GuiPassAllocationTest, RepeatedPassWithMoleculeAndWindowsOpenAllocatesNothing) {
    OpenMolecule();
    OpenWindows();
    EXPECT_EQ(AllocationsOfLaterPasses(), 0);
    for (int window : {10, 587, 42, 142}) EXPECT_NE(recorder().FindWindow(window), nullptr) << "window " << window;
}

}  // namespace
}  // namespace desktoptest
