// The layout table of the desktop windows: every window's rectangle and the sizes the window
// functions use, derived from the screen size and GUIDisplay::guiScale. Computed once, on first
// use; the registrars write back what the GUI returns, so rectangles follow the user's dragging.
#pragma once

#include "engine/core/Math.hpp"
#include "model/GUIMoleculeController.hpp"

namespace UI {

class Rectangles : public GUIMoleculeController {
public:
    using Rect = engine::Rect;

    // The table for the current screen (engine::Screen), computed on the first call.
    static void EnsureComputed();
    // The whole table for a screen of W x H pixels at the current guiScale.
    static void Compute(int W, int H);
    // After the user confirms a new GUI scale: new sizes, most windows keep their place.
    static void Scale();
    static void Scale(int W, int H);
    // The skin's font size for the screen width and guiScale, applied to the GUI's skin.
    static int FontSizeFor(int W);
    static void SetFontSize();
    // Forget the table (tests): the next EnsureComputed computes it again.
    static void Reset();
    static bool computed() { return computed_; }

    static inline int sWidth = 0, sHeight = 0;
    static inline float BASE_FONT_SIZE = 20.0f, BASE_SCREEN_WIDTH = 1920.0f;

    static inline int mainXstart, mainYstart, mainWidth, mainHeight;
    static inline Rect mainRect;
    static inline int helpXstart, helpYstart, helpWidth, helpHeight;
    static inline Rect helpRect;
    static inline int exitXstart, exitYstart, exitWidth, exitHeight;
    static inline Rect exitRect;
    static inline int fileBrowserXstart, fileBrowserYstart, fileBrowserWidth, fileBrowserHeight;
    static inline Rect fileBrowserRect;
    static inline int atomScalesXstart, atomScalesYstart, atomScalesWidth, atomScalesHeight;
    static inline Rect atomScalesRect;
    static inline Rect panelsMenuRect;
    static inline int openXstart, openYstart, openWidth, openHeight;
    static inline Rect openRect;
    static inline int atomMenuXstart, atomMenuYstart, atomMenuWidth, atomMenuHeight, atomButtonWidth;
    static inline Rect atomMenuRect;
    static inline int atomStyleXstart, atomStyleYstart, atomStyleWidth, atomStyleHeight;
    static inline Rect atomStyleRect;
    static inline int bondTypeXstart, bondTypeYstart, bondTypeWidth, bondTypeHeight;
    static inline Rect bondTypeRect;
    static inline int secStructMenuXstart, secStructMenuYstart, secStructMenuWidth, secStructMenuHeight;
    static inline Rect secStructMenuRect;
    static inline int surfaceMenuXstart, surfaceMenuYstart, surfaceMenuWidth, surfaceMenuHeight;
    static inline Rect surfaceMenuRect;
    static inline int surfaceParametersXstart, surfaceParametersYstart, surfaceParametersWidth,
        surfaceParametersHeight;
    static inline Rect surfaceParametersRect;
    static inline int hydroMenuXstart, hydroMenuYstart, hydroMenuWidth, hydroMenuHeight;
    static inline Rect hydroMenuRect;
    static inline int surfaceCutXstart, surfaceCutYstart, surfaceCutWidth, surfaceCutHeight;
    static inline Rect surfaceCutRect;
    static inline int surfaceMobileCutXstart, surfaceMobileCutYstart, surfaceMobileCutWidth, surfaceMobileCutHeight;
    static inline Rect surfaceMobileCutRect;
    static inline int moveCutPlaneXstart, moveCutPlaneYstart, moveCutPlaneWidth, moveCutPlaneHeight;
    static inline Rect movePlaneRect;
    static inline int electroMenuXstart, electroMenuYstart, electroMenuWidth, electroMenuHeight;
    static inline Rect electroMenuRect;
    static inline int fieldLinesXstart, fieldLinesYstart, fieldLinesWidth, fieldLinesHeight;
    static inline Rect fieldLinesRect;
    static inline int manipulatorXstart, manipulatorYstart, manipulatorWidth, manipulatorHeight;
    static inline Rect manipulatorRect;
    static inline int manipulatorMoveXstart, manipulatorMoveYstart, manipulatorMoveWidth, manipulatorMoveHeight;
    static inline Rect manipulatorMoveRect;
    static inline int colorPickerXstart, colorPickerYstart, colorPickerWidth, colorPickerHeight;
    static inline Rect colorPickerRect;
    static inline int advOptXstart, advOptYstart, advOptWidth, advOptHeight;
    static inline Rect advOptionsRect;
    static inline int cubeLineBondTypeXstart, cubeLineBondTypeYstart, cubeLineBondTypeWidth, cubeLineBondTypeHeight;
    static inline Rect cubeLineBondRect;
    static inline int SugarMenuTypeXstart, SugarMenuTypeYstart, SugarMenuTypeWidth, SugarMenuTypeHeight;
    static inline Rect SugarMenuRect;
    static inline int SugarRibbonsTuneXstart, SugarRibbonsTuneYstart, SugarRibbonsTuneWidth, SugarRibbonsTuneHeight;
    static inline Rect SugarRibbonsTuneRect;
    static inline int ColorTuneXstart, ColorTuneYstart, ColorTuneWidth, ColorTuneHeight;
    static inline Rect ColorTuneRect;
    static inline int GuidedNavXstart, GuidedNavYstart, GuidedNavWidth, GuidedNavHeight;
    static inline Rect GuidedNavRect;
    static inline int tarnelXstart, tarnelYstart, tarnelWidth, tarnelHeight;
    static inline Rect tarnelRect;
    static inline int textureXstart, textureYstart, textureWidth, textureHeight;
    static inline Rect textureRect;
    static inline int metaphorXstart, metaphorYstart, metaphorWidth, metaphorHeight;
    static inline Rect metaphorRect;
    static inline int effectTypeXstart, effectTypeYstart, effectTypeWidth, effectTypeHeight;
    static inline Rect effectTypeRect;
    static inline int backTypeXstart, backTypeYstart, backTypeWidth, backTypeHeight;
    static inline Rect backTypeRect;
    static inline int webHelpXstart, webHelpYstart, webHelpWidth, webHelpHeight;
    static inline Rect webHelpRect;
    static inline int fpsInfosXstart, fpsInfosYstart, fpsInfosWidth, fpsInfosHeight;
    static inline Rect fpsInfosRect;
    static inline int residuesMenuXstart, residuesMenuYstart, residuesMenuWidth, residuesMenuHeight;
    static inline Rect residuesMenuRect, atomsExtendedMenuRect, chainsMenuRect;
    static inline int vrpnMenuXstart, vrpnMenuYstart, vrpnMenuWidth, vrpnMenuHeight;
    static inline Rect vrpnMenuRect;
    static inline int pelorinMenuXstart, pelorinMenuYstart, pelorinMenuWidth, pelorinMenuHeight;
    static inline Rect pelorinMenuRect;

private:
    static inline bool computed_ = false;
};

}  // namespace UI
