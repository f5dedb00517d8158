#pragma once
// The local HTTPS pack server of tools/packserver, started for a test on a free port and stopped with
// it. It serves FOLDER (a pack builder's output, or a small fixture laid out the same way).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fb::testing {

class PackServer {
public:
    PackServer(const std::filesystem::path& _packs, const std::filesystem::path& _state,
               std::vector<std::string> _extra = {}) {
        std::filesystem::create_directories(_state);
        portFile = _state / ("port-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove(portFile);
        requestsLog = portFile.string() + ".requests";
        std::filesystem::remove(requestsLog);
        std::vector<std::string> args = {
            "python3",        FATEBOOK_SOURCE_DIR "/tools/packserver/packserver.py",
            "--packs",        _packs.string(),
            "--state",        _state.string(),
            "--port-file",    portFile.string(),
            "--requests-log", requestsLog.string()};
        args.insert(args.end(), _extra.begin(), _extra.end());
        pid = ::fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execvp("python3", argv.data());
            ::_exit(127);
        }
        for (int i = 0; i < 1500 && !std::filesystem::exists(portFile); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(portFile);
        in >> port;
        caFile = (_state / "ca.pem").string();
    }
    ~PackServer() { Stop(); }
    // From here on, connections to its port are refused.
    void Stop() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
    // How many requests for _path (as "packsVersionsToc.kez") it has answered so far.
    int Requests(const std::string& _path) const {
        std::ifstream in(requestsLog);
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line == _path;
        return n;
    }
    std::string Url(const std::string& _path) const {
        return "https://127.0.0.1:" + std::to_string(port) + "/" + _path;
    }

    int port = 0;
    std::string caFile;

private:
    static inline int counter = 0;
    pid_t pid = -1;
    std::filesystem::path portFile, requestsLog;
};

}  // namespace fb::testing
