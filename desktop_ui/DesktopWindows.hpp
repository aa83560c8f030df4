// Helpers the feature windows share: scene objects found by tag, and the surface recolouring.
#pragma once

namespace UI {

// Every object carrying the tag goes at the end of the frame.
void DestroyTagged(const char* tag);
// Switches the renderer of every object carrying the tag.
void ShowTagged(const char* tag, bool show);
// Walks the surface objects: vertex-coloured ones get the lit-sphere material back, and at the
// first other one the colouring object recolours the surface. `flag` (a colouring mode of
// UIData, or none for the atoms' colours) is set only during the walk.
void RecolourSurface(bool* flag);
// Reads the loaded molecule's OpenDX file (its base name + ".dx") into the controller's reader;
// dxRead tells whether that read succeeded.
bool ReadMoleculeGrid();

}  // namespace UI
