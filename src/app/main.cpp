#include "app/App.h"

int main(int argc, char** argv) {
    fb::AppOptions options;
    if (auto status = fb::ParseCommandLine(argc, argv, options))
        return *status;
    return fb::RunApp(options);
}
