#include "platform/device/Log.h"

int main() {
    fb::Log::Info("fatebook");
    return 0;
}
