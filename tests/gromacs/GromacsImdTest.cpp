// The IMD client against a real molecular-dynamics engine: GROMACS's mdrun simulating ubiquitin.
// mdrun listens on every interface, so the test first moves itself into a network namespace of
// its own with only the loopback up; mdrun, started from here, inherits it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "ImdClient.hpp"
#include "engine/system/Process.hpp"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

bool Eventually(const std::function<bool()>& pred, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

bool WriteFile(const char* path, const std::string& text) {
    int fd = open(path, O_WRONLY);
    if (fd < 0) return false;
    bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

// A private network namespace with the loopback up; "" or what failed.
std::string EnterPrivateNetwork() {
    if (unshare(CLONE_NEWNET) != 0) {
        // Without the privilege, a user namespace of our own carries it.
        uid_t uid = getuid();
        gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return std::string("unshare: ") + std::strerror(errno);
        WriteFile("/proc/self/setgroups", "deny");
        if (!WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return "cannot map the user namespace";
    }
    int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = s >= 0 && ioctl(s, SIOCGIFFLAGS, &request) == 0 &&
              (request.ifr_flags |= IFF_UP | IFF_RUNNING, ioctl(s, SIOCSIFFLAGS, &request) == 0);
    std::string error = up ? "" : std::string("loopback: ") + std::strerror(errno);
    if (s >= 0) close(s);
    return error;
}

std::vector<std::string> Interfaces() {
    std::vector<std::string> names;
    struct if_nameindex* all = if_nameindex();
    for (struct if_nameindex* i = all; i && i->if_index != 0; ++i) names.emplace_back(i->if_name);
    if_freenameindex(all);
    return names;
}

// Atom positions of a .gro file, in Å.
std::vector<std::array<float, 3>> ReadGro(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    int n = std::stoi(line);
    std::vector<std::array<float, 3>> atoms;
    for (int k = 0; k < n && std::getline(in, line); ++k)
        atoms.push_back({10 * std::stof(line.substr(20, 8)), 10 * std::stof(line.substr(28, 8)),
                         10 * std::stof(line.substr(36, 8))});
    return atoms;
}

// mdrun's force log: per line, the number of atoms it pulls and the entries that changed since
// its previous line (1-based atom -> force in kJ/mol/nm).
struct ForceLine {
    int pulled;
    std::map<int, std::array<double, 3>> changed;
};
std::vector<ForceLine> ReadForceLog(const fs::path& path) {
    std::ifstream in(path);
    std::vector<ForceLine> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line[0] == '@') continue;
        std::istringstream words(line);
        double time;
        ForceLine entry;
        words >> time >> entry.pulled;
        int atom;
        std::array<double, 3> f;
        while (words >> atom >> f[0] >> f[1] >> f[2]) entry.changed[atom] = f;
        lines.push_back(entry);
    }
    return lines;
}

class Simulation {
public:
    explicit Simulation(const fs::path& folder, int port) : folder_(folder) {
        engine::ProcessOptions options;
        // The time-out kills mdrun by its PID even if this test dies first.
        options.program = "timeout";
        options.arguments = {"-s",       "KILL",      "120",      "gmx",      "-quiet",  "mdrun",     "-s",
                             "imd.tpr",  "-deffnm",   "imd",      "-nt",      "2",       "-imdport",  std::to_string(port),
                             "-imdwait", "-imdpull",  "-imdterm", "-if",      "imdforces.xvg"};
        options.workingDirectory = folder;
        options.redirectOutput = options.redirectError = true;
        std::string error;
        process_ = engine::Process::Start(options, &error);
        EXPECT_TRUE(process_) << error;
    }
    ~Simulation() { Stop(); }
    bool running() const { return process_ && !process_->HasExited(); }
    std::string output() const { return process_ ? process_->output() + process_->errorOutput() : ""; }
    // TERM lets mdrun finish its step and write its logs; KILL if it does not.
    void Stop() {
        if (!process_ || process_->HasExited()) return;
        ::kill(process_->pid(), SIGTERM);
        if (!process_->WaitForExit(30s)) process_->Kill();
    }

private:
    fs::path folder_;
    std::unique_ptr<engine::Process> process_;
};

int Step(const pelorin::ImdClient& client) { return client.Energies().tstep; }

// Lets the simulation take a few steps with what it was sent.
bool Advance(const pelorin::ImdClient& client, int steps = 10) {
    int from = Step(client);
    return Eventually([&] { return Step(client) >= from + steps; }, 30s);
}

TEST(GromacsImd, UbiquitinStreamsToTheClientAndThePulledForcesLandOnTheRightAtoms) {
    const std::string namespaceError = EnterPrivateNetwork();
    ASSERT_EQ(namespaceError, "");
    ASSERT_EQ(Interfaces(), std::vector<std::string>{"lo"}) << "mdrun must see no other interface";

    const fs::path folder = fs::path(BRIMVALE_TEST_DATA_DIR) / "1ubq";
    fs::remove_all(folder);
    {
        engine::ProcessOptions prepare;
        prepare.program = std::string(BRIMVALE_SOURCE_DIR) + "/scripts/imd-1ubq.sh";
        prepare.arguments = {folder.string(), std::string(BRIMVALE_PDB_DIR) + "/1ubq.pdb"};
        prepare.redirectOutput = prepare.redirectError = true;
        std::string error;
        auto script = engine::Process::Start(prepare, &error);
        ASSERT_TRUE(script) << error;
        ASSERT_TRUE(script->WaitForExit(180s));
        ASSERT_EQ(script->exitCode(), 0) << script->errorOutput();
    }
    const auto start = ReadGro(folder / "em.gro");
    ASSERT_EQ(start.size(), 1231u);

    const int port = 8888;
    Simulation mdrun(folder, port);
    pelorin::ImdClient client;
    client.Init("127.0.0.1", port);
    ASSERT_EQ(client.Start(), 0);
    ASSERT_TRUE(Eventually([&] { return client.IsConnected(); }, 60s)) << client.Status() << mdrun.output();
    ASSERT_TRUE(Eventually([&] { return client.NbParticles() == 1231 && Step(client) > 0; }, 30s));

    // Particle k is atom k of the structure, in Å, near where the minimisation left it.
    std::vector<float> first(3 * 1231);
    ASSERT_EQ(client.GetPositions(first.data(), 1231), 1231);
    double worst = 0, sum = 0;
    for (size_t k = 0; k < start.size(); ++k) {
        double d = std::hypot(first[3 * k] - start[k][0], first[3 * k + 1] - start[k][1], first[3 * k + 2] - start[k][2]);
        worst = std::max(worst, d);
        sum += d;
    }
    EXPECT_LT(worst, 3.0);
    EXPECT_LT(sum / 1231, 1.0);
    const auto energies = client.Energies();
    EXPECT_GT(energies.T, 150.0f);
    EXPECT_LT(energies.T, 600.0f);
    EXPECT_LT(energies.Epot, 0.0f);

    // The atoms move.
    ASSERT_TRUE(Advance(client));
    std::vector<float> later(3 * 1231);
    ASSERT_EQ(client.GetPositions(later.data(), 1231), 1231);
    EXPECT_NE(later, first);

    // Forces in kcal/mol/Å on 0-based atoms.
    auto pull = [&](std::vector<int32_t> atoms, std::vector<float> forces) {
        client.SetForces(static_cast<int>(atoms.size()), atoms.data(), forces.data());
        return Advance(client);
    };
    ASSERT_TRUE(pull({10}, {100, 0, 0}));
    ASSERT_TRUE(pull({20}, {0, -50, 25}));
    ASSERT_TRUE(pull({10}, {0, 0, 0}));
    // Out of range: never sent, mdrun keeps running.
    ASSERT_TRUE(pull({1231, -1, 1 << 20}, {1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(client.IsConnected());
    ASSERT_TRUE(pull({20}, {0, 10, 0}));
    client.ResetForces();
    ASSERT_TRUE(Advance(client));

    EXPECT_EQ(client.Stop(), 0);
    ASSERT_TRUE(Eventually([&] { return mdrun.output().find("IMD: Disconnecting client.") != std::string::npos; }, 30s))
        << mdrun.output();
    EXPECT_TRUE(mdrun.running()) << "mdrun waits for the next client";
    mdrun.Stop();

    // mdrun logs forces in kJ/mol/nm (x 41.84) on 1-based atoms, and of each set it receives only
    // the entries that differ from the previous set at the same place.
    const std::vector<ForceLine> expected = {
        {1, {{11, {4184, 0, 0}}}},           // 10 pulled
        {2, {{21, {0, -2092, 1046}}}},       // 20 joins
        {2, {{11, {0, 0, 0}}}},              // 10 released beside 20
        {1, {{21, {0, 418.4, 0}}}},          // 20 alone, changed
        {1, {{21, {0, 0, 0}}}},              // reset
    };
    const auto logged = ReadForceLog(folder / "imdforces.xvg");
    ASSERT_EQ(logged.size(), expected.size()) << mdrun.output();
    for (size_t s = 0; s < expected.size(); ++s) {
        SCOPED_TRACE("force line " + std::to_string(s));
        EXPECT_EQ(logged[s].pulled, expected[s].pulled);
        ASSERT_EQ(logged[s].changed.size(), expected[s].changed.size());
        for (auto& [atom, f] : expected[s].changed) {
            ASSERT_EQ(logged[s].changed.count(atom), 1u) << "atom " << atom;
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(logged[s].changed.at(atom)[c], f[c], 0.5);
        }
    }
}

}  // namespace
