// The demo scenes' preloaders: each fetches its scene's data through a RequestPDB, shows the
// loading progress in a small box, chooses the representation and asks its own object to
// "Display" the molecule. A failed load puts its reason on the message board and builds nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/net/HttpRequest.hpp"

namespace ParseData::ParsePDB {
class RequestPDB;
}

namespace scene_preload {

// progress x 100 rounded up: 0 gives "0%", 0.001 "1%", 0.07 "7%".
std::string Percent(float progress);
// The box of the GUI pass: 200 x 100 pixels, centred on the screen.
void DrawProgressBox(const std::string& text);

}  // namespace scene_preload

class PreloadFromPDB : public engine::Component {
public:
    float pdb_progress = 0.0f;
    float fetch_progress = 0.0f;
    std::string progresses;
    // The id sent and the form request of the last run.
    std::string id;
    engine::HttpRequestPtr www;

    // The code typed in the scene chooser (MainMenu::pdbID), handed in by the desktop menus.
    static inline std::function<std::string()> typedEntryId;

    engine::Routine InitScene(ParseData::ParsePDB::RequestPDB* requestPDB);
    std::string ProgressText() const;
    void OnGUI() override;
};

class ScenePreload_1KX2 : public engine::Component {
public:
    float pdb_progress = 0.0f;
    std::string progresses;

    engine::Routine InitScene(ParseData::ParsePDB::RequestPDB* requestPDB);
    std::string ProgressText() const;
    void OnGUI() override;
};

class ScenePreload_Fieldlines : public engine::Component {
public:
    float pdb_progress = 0.0f;
    float json_progress = 0.0f;
    float obj_progress = 0.0f;
    std::string progresses;

    engine::Routine InitScene(ParseData::ParsePDB::RequestPDB* requestPDB);
    std::string ProgressText() const;
    void OnGUI() override;
};

class ScenePreload_RNA : public engine::Component {
public:
    float pdb_progress = 0.0f;
    std::string progresses;

    // "file://" + the app's data folder + "/../share/17RA_gg.pdb"
    static std::string ModelAddress();
    engine::Routine InitScene(ParseData::ParsePDB::RequestPDB* requestPDB);
    std::string ProgressText() const;
    void OnGUI() override;
};

class ScenePreload_Network : public engine::Component {
public:
    float xml_progress = 0.0f;
    std::string progresses;
};
