// A VRPN device server for tests and scripted runs, on VRPN's own server classes: a tracker with
// velocity, buttons and a force device under one name, analog channels under another.
//
//   vrpn_test_server --port PORT [--nic ADDRESS] [--haptic NAME] [--analog NAME] [--script FILE]
//                    [--tracker-rate HZ] [--analog-rate HZ]
//
// The rates stream tracker reports (a slow circle) and six-channel analog reports while a
// client is connected.
// It prints "ready PORT" once it listens, "client" when a client has connected, and
// "force X Y Z" for every force that arrives. Commands come as lines on standard input, or from
// the script file, each line there starting with the seconds after the first client connected:
//   pose SENSOR X Y Z QX QY QZ QW     a tracker report
//   velocity SENSOR VX VY VZ          a velocity report
//   button INDEX STATE                a button press (1) or release (0)
//   analog C0 C1 ...                  one report of that many channels
//   quit
#include <vrpn_Analog.h>
#include <vrpn_Button.h>
#include <vrpn_Connection.h>
#include <vrpn_ForceDevice.h>
#include <vrpn_Tracker.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class RecordingForceDevice : public vrpn_ForceDevice {
public:
    RecordingForceDevice(const char* name, vrpn_Connection* connection) : vrpn_ForceDevice(name, connection) {
        if (d_connection != nullptr)
            d_connection->register_handler(forcefield_message_id, &RecordingForceDevice::OnForceField, this,
                                           d_sender_id);
    }
    void mainloop() override { server_mainloop(); }

private:
    static int VRPN_CALLBACK OnForceField(void*, vrpn_HANDLERPARAM p) {
        vrpn_float32 origin[3], force[3], jacobian[3][3], radius;
        if (decode_forcefield(p.buffer, p.payload_len, origin, force, jacobian, &radius) != 0) return 0;
        std::printf("force %.9g %.9g %.9g\n", force[0], force[1], force[2]);
        std::fflush(stdout);
        return 0;
    }
};

struct Devices {
    vrpn_Tracker_Server* tracker;
    vrpn_Button_Server* buttons;
    vrpn_Analog_Server* analog;
};

std::vector<double> Numbers(std::istringstream& in) {
    std::vector<double> values;
    std::string word;
    while (in >> word) values.push_back(std::strtod(word.c_str(), nullptr));
    return values;
}

// Applies one command; false for "quit".
bool Apply(const std::string& line, Devices& devices) {
    std::istringstream in(line);
    std::string command;
    if (!(in >> command)) return true;
    if (command == "quit") return false;
    const std::vector<double> v = Numbers(in);
    timeval now;
    vrpn_gettimeofday(&now, nullptr);
    if (command == "pose" && v.size() == 8) {
        const double pos[3] = {v[1], v[2], v[3]}, quat[4] = {v[4], v[5], v[6], v[7]};
        devices.tracker->report_pose(static_cast<int>(v[0]), now, pos, quat);
    } else if (command == "velocity" && v.size() == 4) {
        const double vel[3] = {v[1], v[2], v[3]}, quat[4] = {0, 0, 0, 1};
        devices.tracker->report_pose_velocity(static_cast<int>(v[0]), now, vel, quat, 0.0);
    } else if (command == "button" && v.size() == 2) {
        devices.buttons->set_button(static_cast<int>(v[0]), static_cast<int>(v[1]));
        devices.buttons->mainloop();
    } else if (command == "analog" && !v.empty() && v.size() <= vrpn_CHANNEL_MAX) {
        devices.analog->setNumChannels(static_cast<vrpn_int32>(v.size()));
        for (std::size_t i = 0; i < v.size(); ++i) devices.analog->channels()[i] = v[i];
        devices.analog->report();
    } else {
        std::fprintf(stderr, "vrpn_test_server: cannot read \"%s\"\n", line.c_str());
    }
    return true;
}

struct Timed {
    double at;
    std::string command;
};

std::vector<Timed> ReadScript(const char* path) {
    std::vector<Timed> script;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        Timed entry;
        if (!(in >> entry.at)) continue;
        std::getline(in, entry.command);
        script.push_back(entry);
    }
    if (!file.eof()) std::fprintf(stderr, "vrpn_test_server: cannot read the script %s\n", path);
    return script;
}

}  // namespace

int main(int argc, char** argv) {
    int port = vrpn_DEFAULT_LISTEN_PORT_NO;
    std::string nic = "127.0.0.1", haptic = "Omni", analogName = "device0";
    const char* scriptPath = nullptr;
    double trackerRate = 0, analogRate = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--port") port = std::atoi(argv[i + 1]);
        else if (option == "--nic") nic = argv[i + 1];
        else if (option == "--haptic") haptic = argv[i + 1];
        else if (option == "--analog") analogName = argv[i + 1];
        else if (option == "--script") scriptPath = argv[i + 1];
        else if (option == "--tracker-rate") trackerRate = std::atof(argv[i + 1]);
        else if (option == "--analog-rate") analogRate = std::atof(argv[i + 1]);
        else {
            std::fprintf(stderr, "vrpn_test_server: unknown option %s\n", option.c_str());
            return 2;
        }
    }
    const std::vector<Timed> script = scriptPath != nullptr ? ReadScript(scriptPath) : std::vector<Timed>{};

    vrpn_Connection* connection = vrpn_create_server_connection(port, nullptr, nullptr, nic.c_str());
    if (connection == nullptr || !connection->doing_okay()) {
        std::fprintf(stderr, "vrpn_test_server: cannot listen on %s:%d\n", nic.c_str(), port);
        return 1;
    }
    vrpn_Tracker_Server tracker(haptic.c_str(), connection, 1);
    vrpn_Button_Server buttons(haptic.c_str(), connection, 2);
    RecordingForceDevice force(haptic.c_str(), connection);
    vrpn_Analog_Server analog(analogName.c_str(), connection, 6);
    Devices devices{&tracker, &buttons, &analog};
    std::printf("ready %d\n", port);
    std::fflush(stdout);

    bool connected = false, running = true, inputOpen = true;
    std::size_t next = 0;
    double trackerSent = 0, analogSent = 0;
    std::chrono::steady_clock::time_point since;
    std::string pending;
    while (running) {
        tracker.mainloop();
        buttons.mainloop();
        force.mainloop();
        analog.mainloop();
        connection->mainloop();
        if (!connected && connection->connected()) {
            connected = true;
            since = std::chrono::steady_clock::now();
            std::printf("client\n");
            std::fflush(stdout);
        }
        if (connected) {
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
            for (; next < script.size() && script[next].at <= elapsed && running; ++next)
                running = Apply(script[next].command, devices);
            for (; trackerRate > 0 && trackerSent < elapsed * trackerRate; ++trackerSent) {
                const double a = trackerSent / trackerRate;
                Apply("pose 0 " + std::to_string(0.05 * std::cos(a)) + " " + std::to_string(0.05 * std::sin(a)) +
                          " 0 0 0 0 1",
                      devices);
            }
            for (; analogRate > 0 && analogSent < elapsed * analogRate; ++analogSent)
                Apply("analog 0.1 0 0 0 0.2 0", devices);
        }
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (inputOpen && poll(&input, 1, 1) > 0) {
            char chunk[4096];
            const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
            if (got <= 0) {
                inputOpen = false;
                continue;
            }
            pending.append(chunk, static_cast<std::size_t>(got));
            for (std::size_t end; running && (end = pending.find('\n')) != std::string::npos;) {
                running = Apply(pending.substr(0, end), devices);
                pending.erase(0, end + 1);
            }
        } else if (!inputOpen) {
            usleep(1000);
        }
    }
    connection->removeReference();
    return 0;
}
