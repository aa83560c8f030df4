// The desktop layout table: first computation, rescaling and the skin's font size.
#include "desktop_ui/Rectangles.hpp"

#include "engine/core/Screen.hpp"
#include "engine/imgui/GUI.hpp"
#include "model/GUIDisplay.hpp"

namespace UI {

namespace {

// Products are taken in single precision and truncated, as the table's formulas say.
int Times(int value, float factor) { return static_cast<int>(static_cast<float>(value) * factor); }

// The table is kept in whole pixels and converted to float only here, so positions derived from
// other windows add up without fractions.
engine::Rect RectOf(int x, int y, int width, int height) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
}

// Keeps the rectangle where it is (the user may have dragged it) and gives it the new size.
void Resize(engine::Rect& rect, int width, int height) {
    rect.width = static_cast<float>(width);
    rect.height = static_cast<float>(height);
}

// Sizes come from this scaled screen, while windows held to the right or bottom edge subtract from
// the real W and H. At guiScale 0.5 a 1920 x 1080 screen gives 960 x 540.
void ScaledScreen(int W, int H) {
    Rectangles::sWidth = Times(W, GUIDisplay::guiScale);
    Rectangles::sHeight = Times(H, GUIDisplay::guiScale);
}

}  // namespace

// A later change of screen size does not trigger a new computation; that takes Reset followed by
// this call, or a direct Compute.
void Rectangles::EnsureComputed() {
    if (!computed_) Compute(engine::Screen::width(), engine::Screen::height());
}

// Only the flag is cleared; the old rectangles stay readable until the next Compute overwrites
// them.
void Rectangles::Reset() { computed_ = false; }

// The blocks depend on their order: many take their position from the fields of an earlier window,
// so moving one up would make it read stale or zero values. Every rectangle is replaced, including
// those the user has dragged. The pixel numbers in the comments below are for W = 1920, H = 1080
// and guiScale 1.
void Rectangles::Compute(int W, int H) {
    ScaledScreen(W, H);
    const int sW = sWidth, sH = sHeight;
    BASE_FONT_SIZE = 20.0f;
    BASE_SCREEN_WIDTH = 1920.0f;

    // Both margins come from the width, so the left and top gaps are equal: 1920 / 400 = 4 in
    // integer division. Below 400 scaled pixels they become 0.
    mainXstart = sW / 400;
    mainYstart = sW / 400;
    mainWidth = Times(sW, 0.8f);
    mainHeight = sH / 20;
    mainRect = RectOf(mainXstart, mainYstart, mainWidth, mainHeight);

    // The help and exit boxes continue the main bar to the right: main covers 4 to 1540, help is
    // 38 wide and ends at 1578, exit is 160 wide and ends at 1738.
    helpXstart = mainXstart + mainWidth;
    helpYstart = mainYstart;
    helpWidth = sW / 50;
    helpHeight = mainHeight;
    helpRect = RectOf(helpXstart, helpYstart, helpWidth, helpHeight);

    exitXstart = helpXstart + helpWidth;
    exitYstart = mainYstart;
    exitWidth = sW / 12;
    exitHeight = mainHeight;
    exitRect = RectOf(exitXstart, exitYstart, exitWidth, exitHeight);

    fileBrowserWidth = sW / 3;
    fileBrowserHeight = Times(sH, 0.6f);
    // Subtracting from the real W keeps the right edge on the screen's edge at any scale: 1920 -
    // 640 = 1280, and at guiScale 0.5 it is 1920 - 320 = 1600.
    fileBrowserXstart = W - fileBrowserWidth;
    fileBrowserYstart = mainYstart + mainHeight;
    fileBrowserRect = RectOf(fileBrowserXstart, fileBrowserYstart, fileBrowserWidth, fileBrowserHeight);

    atomScalesWidth = sW / 3;
    atomScalesHeight = Times(sH, 0.5f);
    atomScalesXstart = W - atomScalesWidth;
    atomScalesYstart = mainYstart;
    atomScalesRect = RectOf(atomScalesXstart, atomScalesYstart, atomScalesWidth, atomScalesHeight);

    // This window has no integer fields of its own; it borrows the column of the atom scales
    // window and a third of its height, and starts at half the real screen height.
    panelsMenuRect = RectOf(atomScalesXstart, H / 2, atomScalesWidth, atomScalesHeight / 3);

    openXstart = mainXstart;
    openYstart = mainYstart + mainHeight;
    openWidth = sW / 4;
    openHeight = sH / 2;
    openRect = RectOf(openXstart, openYstart, openWidth, openHeight);

    atomMenuXstart = mainXstart;
    atomMenuYstart = mainYstart + mainHeight;
    // Truncation gives 268 from 268.8, and the button width is then taken from that result: 268 *
    // 0.45 = 120.6, so 120. Two such buttons fit side by side with 28 pixels left over.
    atomMenuWidth = Times(sW, 0.14f);
    atomButtonWidth = Times(atomMenuWidth, 0.45f);
    atomMenuHeight = Times(sH, 0.48f);
    atomMenuRect = RectOf(atomMenuXstart, atomMenuYstart, atomMenuWidth, atomMenuHeight);

    atomStyleXstart = mainXstart;
    // The atom menu ends at 58 + 518 = 576. The bond type, cube/line bond and tarnel windows below
    // start at this same corner, so a change to the atom menu's height moves all four.
    atomStyleYstart = atomMenuYstart + atomMenuHeight;
    atomStyleWidth = atomMenuWidth;
    atomStyleHeight = sH / 6;
    atomStyleRect = RectOf(atomStyleXstart, atomStyleYstart, atomStyleWidth, atomStyleHeight);

    bondTypeXstart = mainXstart;
    bondTypeYstart = atomMenuYstart + atomMenuHeight;
    bondTypeWidth = atomMenuWidth;
    bondTypeHeight = sH / 6;
    bondTypeRect = RectOf(bondTypeXstart, bondTypeYstart, bondTypeWidth, bondTypeHeight);

    // Columns run from left to right, each starting where the one before ends: the atom menu ends
    // at 272, this window at 272 + 441 = 713, and the surface menu at 713 + 240 = 953.
    secStructMenuXstart = atomMenuXstart + atomMenuWidth;
    secStructMenuYstart = mainYstart + mainHeight;
    secStructMenuWidth = Times(sW, 0.23f);
    secStructMenuHeight = Times(sH, 0.8f);
    secStructMenuRect = RectOf(secStructMenuXstart, secStructMenuYstart, secStructMenuWidth, secStructMenuHeight);

    surfaceMenuXstart = secStructMenuXstart + secStructMenuWidth;
    surfaceMenuYstart = mainYstart + mainHeight;
    surfaceMenuWidth = sW / 8;
    surfaceMenuHeight = sH / 4;
    surfaceMenuRect = RectOf(surfaceMenuXstart, surfaceMenuYstart, surfaceMenuWidth, surfaceMenuHeight);

    surfaceParametersXstart = surfaceMenuXstart;
    // Stacked under the surface menu, at 58 + 270 = 328; the cut windows follow under this one in
    // turn.
    surfaceParametersYstart = surfaceMenuYstart + surfaceMenuHeight;
    surfaceParametersWidth = surfaceMenuWidth;
    surfaceParametersHeight = Times(sH, 0.5f);
    surfaceParametersRect = RectOf(surfaceParametersXstart, surfaceParametersYstart, surfaceParametersWidth,
                                   surfaceParametersHeight);

    hydroMenuXstart = surfaceMenuXstart + surfaceMenuWidth;
    // The 120 pixels here and the 30 added to the width are fixed, so they do not shrink or grow
    // with guiScale.
    hydroMenuYstart = surfaceMenuYstart + surfaceMenuHeight + 120;
    hydroMenuWidth = surfaceMenuWidth + 30;
    hydroMenuHeight = surfaceMenuHeight;
    hydroMenuRect = RectOf(hydroMenuXstart, hydroMenuYstart, hydroMenuWidth, hydroMenuHeight);

    surfaceCutXstart = surfaceParametersXstart;
    surfaceCutYstart = surfaceParametersYstart + surfaceParametersHeight;
    surfaceCutWidth = surfaceParametersWidth;
    surfaceCutHeight = Times(sH, 0.32f);
    surfaceCutRect = RectOf(surfaceCutXstart, surfaceCutYstart, surfaceCutWidth, surfaceCutHeight);

    // Shares its corner and width with the surface cut window and differs only in height.
    surfaceMobileCutXstart = surfaceCutXstart;
    surfaceMobileCutYstart = surfaceCutYstart;
    surfaceMobileCutWidth = surfaceCutWidth;
    surfaceMobileCutHeight = sH / 6;
    surfaceMobileCutRect =
        RectOf(surfaceMobileCutXstart, surfaceMobileCutYstart, surfaceMobileCutWidth, surfaceMobileCutHeight);

    moveCutPlaneWidth = Times(sW, 0.18f);
    // Height copies width to keep the window square: 345 x 345, whatever the screen's proportions.
    moveCutPlaneHeight = moveCutPlaneWidth;
    moveCutPlaneXstart = W - moveCutPlaneWidth;
    moveCutPlaneYstart = mainYstart;
    movePlaneRect = RectOf(moveCutPlaneXstart, moveCutPlaneYstart, moveCutPlaneWidth, moveCutPlaneHeight);

    electroMenuXstart = surfaceMenuXstart + surfaceMenuWidth;
    electroMenuYstart = mainYstart + mainHeight;
    electroMenuWidth = sW / 8;
    electroMenuHeight = Times(sH, 0.36f);
    electroMenuRect = RectOf(electroMenuXstart, electroMenuYstart, electroMenuWidth, electroMenuHeight);

    fieldLinesXstart = electroMenuXstart;
    fieldLinesYstart = electroMenuYstart + electroMenuHeight;
    fieldLinesWidth = electroMenuWidth;
    fieldLinesHeight = Times(sH, 0.36f);
    fieldLinesRect = RectOf(fieldLinesXstart, fieldLinesYstart, fieldLinesWidth, fieldLinesHeight);

    manipulatorWidth = sW / 6;
    manipulatorHeight = Times(sH, 0.3f);
    // Anchored to the bottom right corner by the real screen size: 1920 - 320 = 1600 across and
    // 1080 - 324 = 756 down. The effect and background windows below are placed from this corner,
    // so it must be known before them.
    manipulatorXstart = W - manipulatorWidth;
    manipulatorYstart = H - manipulatorHeight;
    manipulatorRect = RectOf(manipulatorXstart, manipulatorYstart, manipulatorWidth, manipulatorHeight);

    manipulatorMoveWidth = manipulatorWidth;
    manipulatorMoveHeight = Times(sH, 0.22f);
    manipulatorMoveXstart = W - manipulatorMoveWidth;
    manipulatorMoveYstart = H - manipulatorMoveHeight;
    // The manipulator's own x and width are used here; they equal the manipulatorMove values
    // because both windows have the same width.
    manipulatorMoveRect = RectOf(manipulatorXstart, manipulatorMoveYstart, manipulatorWidth, manipulatorMoveHeight);

    // A fixed pixel size that ignores guiScale. The window goes to the left of the atom scales
    // window: 1920 - 238 - 640 = 1042.
    colorPickerWidth = 238;
    colorPickerHeight = 284;
    colorPickerXstart = W - colorPickerWidth - atomScalesWidth;
    colorPickerYstart = mainYstart;
    colorPickerRect = RectOf(colorPickerXstart, colorPickerYstart, colorPickerWidth, colorPickerHeight);

    advOptXstart = electroMenuXstart + electroMenuWidth;
    advOptYstart = mainYstart + mainHeight;
    advOptWidth = sW / 4;
    advOptHeight = Times(sH, 0.3f);
    advOptionsRect = RectOf(advOptXstart, advOptYstart, advOptWidth, advOptHeight);

    SugarMenuTypeXstart = atomMenuXstart + atomMenuWidth;
    SugarMenuTypeYstart = atomMenuYstart;
    SugarMenuTypeWidth = surfaceMenuWidth;
    SugarMenuTypeHeight = sH / 4;
    SugarMenuRect = RectOf(SugarMenuTypeXstart, SugarMenuTypeYstart, SugarMenuTypeWidth, SugarMenuTypeHeight);

    SugarRibbonsTuneXstart = SugarMenuTypeXstart;
    SugarRibbonsTuneYstart = SugarMenuTypeYstart + SugarMenuTypeHeight;
    SugarRibbonsTuneWidth = surfaceMenuWidth + 75;
    // Divided in double precision and then truncated, unlike the single precision of Times: 1080 /
    // 1.45 = 744.8 gives 744.
    SugarRibbonsTuneHeight = static_cast<int>(static_cast<double>(sH) / 1.45);
    SugarRibbonsTuneRect =
        RectOf(SugarRibbonsTuneXstart, SugarRibbonsTuneYstart, SugarRibbonsTuneWidth, SugarRibbonsTuneHeight);

    // Offset by the width of the ribbon tuning window, which is 75 pixels wider than the sugar
    // menu, so the two tuning windows stand side by side: 272 + 315 = 587.
    ColorTuneXstart = SugarMenuTypeXstart + SugarRibbonsTuneWidth;
    ColorTuneYstart = SugarRibbonsTuneYstart;
    ColorTuneWidth = surfaceMenuWidth;
    ColorTuneHeight = sH / 2;
    ColorTuneRect = RectOf(ColorTuneXstart, ColorTuneYstart, ColorTuneWidth, ColorTuneHeight);

    GuidedNavXstart = surfaceMenuXstart;
    GuidedNavYstart = surfaceMenuYstart + surfaceMenuHeight;
    GuidedNavWidth = surfaceMenuWidth;
    GuidedNavHeight = sH / 6;
    GuidedNavRect = RectOf(GuidedNavXstart, GuidedNavYstart, GuidedNavWidth, GuidedNavHeight);

    cubeLineBondTypeXstart = mainXstart;
    cubeLineBondTypeYstart = atomMenuYstart + atomMenuHeight;
    cubeLineBondTypeWidth = atomMenuWidth;
    cubeLineBondTypeHeight = sH / 8;
    cubeLineBondRect =
        RectOf(cubeLineBondTypeXstart, cubeLineBondTypeYstart, cubeLineBondTypeWidth, cubeLineBondTypeHeight);

    tarnelXstart = mainXstart;
    tarnelYstart = atomMenuYstart + atomMenuHeight;
    tarnelWidth = atomMenuWidth;
    tarnelHeight = Times(sH, 0.45f);
    tarnelRect = RectOf(tarnelXstart, tarnelYstart, tarnelWidth, tarnelHeight);

    textureXstart = exitXstart + exitWidth;
    textureYstart = mainYstart + mainHeight;
    textureWidth = Times(sW, 0.35f);
    textureHeight = Times(sH, 0.55f);
    textureRect = RectOf(textureXstart, textureYstart, textureWidth, textureHeight);

    metaphorXstart = atomMenuXstart + atomMenuWidth;
    metaphorYstart = atomMenuYstart + atomMenuHeight + 40;
    metaphorWidth = sW / 8;
    metaphorHeight = Times(sH, 0.26f);
    metaphorRect = RectOf(metaphorXstart, metaphorYstart, metaphorWidth, metaphorHeight);

    effectTypeWidth = sW / 9;
    effectTypeHeight = Times(sH, 0.48f);
    effectTypeXstart = W - effectTypeWidth;
    // Its bottom edge rests on the top of the manipulator window: 756 - 518 = 238.
    effectTypeYstart = manipulatorYstart - effectTypeHeight;
    effectTypeRect = RectOf(effectTypeXstart, effectTypeYstart, effectTypeWidth, effectTypeHeight);

    backTypeWidth = sW / 6;
    backTypeHeight = sH / 4;
    // Centres the window over the manipulator. Both are a sixth of the scaled width, so the offset
    // is 0 now and matters only if one of the widths changes.
    backTypeXstart = manipulatorXstart + (manipulatorWidth - backTypeWidth) / 2;
    backTypeYstart = manipulatorYstart - backTypeHeight;
    backTypeRect = RectOf(backTypeXstart, backTypeYstart, backTypeWidth, backTypeHeight);

    webHelpWidth = sW / 10;
    // The height is taken from the real H, not sH, so guiScale changes this box's width but not
    // its height. The frame rate box does the same and sits directly above it.
    webHelpHeight = Times(H, 0.05f);
    webHelpXstart = 0;
    webHelpYstart = H - webHelpHeight;
    webHelpRect = RectOf(webHelpXstart, webHelpYstart, webHelpWidth, webHelpHeight);

    fpsInfosWidth = sW / 10;
    fpsInfosHeight = Times(H, 0.05f);
    fpsInfosXstart = 0;
    fpsInfosYstart = H - webHelpHeight - fpsInfosHeight;
    fpsInfosRect = RectOf(fpsInfosXstart, fpsInfosYstart, fpsInfosWidth, fpsInfosHeight);

    residuesMenuWidth = surfaceMenuWidth + 50;
    residuesMenuHeight = atomScalesHeight / 4;
    // Placed to the left of the atom scales window: 1920 - 640 - 290 = 990. Its height and y also
    // come from that window's height, 540 / 4 = 135 and 540 / 2 = 270.
    residuesMenuXstart = W - atomScalesWidth - residuesMenuWidth;
    residuesMenuYstart = atomScalesHeight / 2;
    residuesMenuRect = RectOf(residuesMenuXstart, residuesMenuYstart, residuesMenuWidth, residuesMenuHeight);
    // The three menus start from equal rectangles but hold separate copies, so dragging one leaves
    // the others where they are.
    atomsExtendedMenuRect = residuesMenuRect;
    chainsMenuRect = residuesMenuRect;

    vrpnMenuXstart = surfaceMenuXstart / 2;
    vrpnMenuYstart = surfaceMenuYstart + surfaceMenuHeight;
    vrpnMenuWidth = surfaceMenuWidth;
    vrpnMenuHeight = sH / 2;
    vrpnMenuRect = RectOf(vrpnMenuXstart, vrpnMenuYstart, vrpnMenuWidth, vrpnMenuHeight);

    // Half of the surface menu's x, 713 / 2 = 356 after truncation. The vrpn window has the same
    // rectangle.
    pelorinMenuXstart = surfaceMenuXstart / 2;
    pelorinMenuYstart = surfaceMenuYstart + surfaceMenuHeight;
    pelorinMenuWidth = surfaceMenuWidth;
    pelorinMenuHeight = sH / 2;
    pelorinMenuRect = RectOf(pelorinMenuXstart, pelorinMenuYstart, pelorinMenuWidth, pelorinMenuHeight);

    // Also set when Compute is called directly, so a later EnsureComputed keeps that table instead
    // of replacing it with one for the current screen.
    computed_ = true;
}

void Rectangles::Scale() { Scale(engine::Screen::width(), engine::Screen::height()); }

// Works on an existing table. Windows passed to Resize keep their current corner, while those
// rebuilt with RectOf go back to their stored start fields and lose any dragging. Several
// proportions differ from those in Compute, so scaling at an unchanged guiScale still alters
// sizes. Rectangles not named here keep what they hold.
void Rectangles::Scale(int W, int H) {
    // Has to come first: Resize leaves x and y alone, so without a computed table the windows
    // would keep default corners. This fallback reads the current screen, not W and H.
    EnsureComputed();
    SetFontSize();
    // Follows EnsureComputed because a first Compute sets sWidth and sHeight for its own screen
    // size, which W and H must then replace.
    ScaledScreen(W, H);
    const int sW = sWidth, sH = sHeight;

    // The bar takes half the width here instead of 0.8, so help and exit must be moved again to
    // stay attached: main ends at 4 + 960 = 964 and help at 1002. The margins keep the values from
    // Compute.
    mainWidth = Times(sW, 0.5f);
    mainHeight = sH / 20;
    mainRect = RectOf(mainXstart, mainYstart, mainWidth, mainHeight);
    helpWidth = sW / 50;
    helpXstart = mainXstart + mainWidth;
    helpYstart = mainYstart;
    helpHeight = mainHeight;
    helpRect = RectOf(helpXstart, helpYstart, helpWidth, helpHeight);
    exitWidth = sW / 12;
    exitXstart = helpXstart + helpWidth;
    exitYstart = mainYstart;
    exitHeight = mainHeight;
    exitRect = RectOf(exitXstart, exitYstart, exitWidth, exitHeight);

    fileBrowserWidth = sW / 3;
    fileBrowserHeight = Times(sH, 0.6f);
    // Only the size changes, so the left edge stays: going from guiScale 1 to 0.5 leaves an
    // undragged browser at x = 1280 with a width of 320.
    Resize(fileBrowserRect, fileBrowserWidth, fileBrowserHeight);
    atomScalesWidth = sW / 3;
    atomScalesHeight = Times(sH, 0.73f);
    // Rebuilt from the start fields, which Scale leaves unchanged, so this window returns to its
    // computed corner.
    atomScalesRect = RectOf(atomScalesXstart, atomScalesYstart, atomScalesWidth, atomScalesHeight);
    openWidth = sW / 4;
    openHeight = sH / 2;
    Resize(openRect, openWidth, openHeight);
    // Set before the atom style, cube/line bond, tarnel and bond type blocks, which copy this
    // width.
    atomMenuWidth = Times(sW, 0.14f);
    atomButtonWidth = Times(atomMenuWidth, 0.45f);
    atomMenuHeight = Times(sH, 0.44f);
    Resize(atomMenuRect, atomMenuWidth, atomMenuHeight);
    atomStyleWidth = atomMenuWidth;
    atomStyleHeight = sH / 6;
    Resize(atomStyleRect, atomStyleWidth, atomStyleHeight);
    secStructMenuWidth = Times(sW, 0.23f);
    secStructMenuHeight = Times(sH, 0.6f);
    Resize(secStructMenuRect, secStructMenuWidth, secStructMenuHeight);
    surfaceMenuWidth = sW / 8;
    surfaceMenuHeight = sH / 5;
    Resize(surfaceMenuRect, surfaceMenuWidth, surfaceMenuHeight);
    // The width passes from the surface menu to this window, then to the cut window and the mobile
    // cut window, so these blocks must stay in this order.
    surfaceParametersWidth = surfaceMenuWidth;
    surfaceParametersHeight = Times(sH, 0.4f);
    Resize(surfaceParametersRect, surfaceParametersWidth, surfaceParametersHeight);
    surfaceCutWidth = surfaceParametersWidth;
    surfaceCutHeight = Times(sH, 0.32f);
    Resize(surfaceCutRect, surfaceCutWidth, surfaceCutHeight);
    surfaceMobileCutWidth = surfaceCutWidth;
    surfaceMobileCutHeight = sH / 6;
    Resize(surfaceMobileCutRect, surfaceMobileCutWidth, surfaceMobileCutHeight);
    moveCutPlaneWidth = Times(sW, 0.18f);
    moveCutPlaneHeight = moveCutPlaneWidth;
    Resize(movePlaneRect, moveCutPlaneWidth, moveCutPlaneHeight);
    electroMenuWidth = sW / 8;
    electroMenuHeight = Times(sH, 0.36f);
    Resize(electroMenuRect, electroMenuWidth, electroMenuHeight);
    fieldLinesWidth = electroMenuWidth;
    fieldLinesHeight = Times(sH, 0.36f);
    Resize(fieldLinesRect, fieldLinesWidth, fieldLinesHeight);
    manipulatorWidth = sW / 6;
    manipulatorHeight = Times(sH, 0.3f);
    Resize(manipulatorRect, manipulatorWidth, manipulatorHeight);
    manipulatorMoveWidth = manipulatorWidth;
    manipulatorMoveHeight = Times(sH, 0.22f);
    Resize(manipulatorMoveRect, manipulatorWidth, manipulatorMoveHeight);
    colorPickerWidth = 238;
    // Fixed pixels again, but 24 taller than the height Compute gives.
    colorPickerHeight = 308;
    Resize(colorPickerRect, colorPickerWidth, colorPickerHeight);
    advOptWidth = sW / 4;
    advOptHeight = Times(sH, 0.3f);
    Resize(advOptionsRect, advOptWidth, advOptHeight);
    cubeLineBondTypeWidth = atomMenuWidth;
    cubeLineBondTypeHeight = sH / 8;
    Resize(cubeLineBondRect, cubeLineBondTypeWidth, cubeLineBondTypeHeight);
    tarnelWidth = atomMenuWidth;
    tarnelHeight = Times(sH, 0.4f);
    Resize(tarnelRect, tarnelWidth, tarnelHeight);
    bondTypeWidth = atomMenuWidth;
    bondTypeHeight = sH / 6;
    // Put back at its computed corner, unlike the atom style window, which starts there too but
    // keeps its dragged position.
    bondTypeRect = RectOf(bondTypeXstart, bondTypeYstart, bondTypeWidth, bondTypeHeight);
    textureWidth = sW / 3;
    textureHeight = Times(sH, 0.4f);
    Resize(textureRect, textureWidth, textureHeight);
    metaphorWidth = sW / 8;
    metaphorHeight = Times(sH, 0.26f);
    Resize(metaphorRect, metaphorWidth, metaphorHeight);
    effectTypeWidth = sW / 5;
    effectTypeHeight = Times(sH, 0.38f);
    Resize(effectTypeRect, effectTypeWidth, effectTypeHeight);
    backTypeWidth = sW / 6;
    backTypeHeight = sH / 4;
    Resize(backTypeRect, backTypeWidth, backTypeHeight);
}

int Rectangles::FontSizeFor(int W) {
    // W is converted first, so the division keeps its fraction: 1280 / 1920 * 20 = 13.3 gives 13,
    // where integer division would give 0. At guiScale 0.5 a width of 1920 gives 10.
    return static_cast<int>(static_cast<float>(W) / BASE_SCREEN_WIDTH * BASE_FONT_SIZE * GUIDisplay::guiScale);
}

// Uses the current screen's width even when it is reached through Scale with an explicit W.
void Rectangles::SetFontSize() {
    const int size = FontSizeFor(engine::Screen::width());
    // The sizes are changed in this local skin and take effect through SetSkin at the end.
    engine::gui::GUISkin skin = engine::gui::GUI::skin();
    for (engine::gui::GUIStyle* style : {&skin.box, &skin.button, &skin.horizontalSlider, &skin.textArea,
                                         &skin.textField, &skin.toggle, &skin.window, &skin.label})
        style->fontSize = size;
    // Calling front on an empty vector is undefined, hence the test. Only the first custom style
    // follows the font size; the others keep theirs.
    if (!skin.customStyles.empty()) skin.customStyles.front().fontSize = size;
    engine::gui::GUI::SetSkin(skin);
}

}  // namespace UI
