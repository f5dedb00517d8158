// The node file reader on any text, in both languages: a node or a clear refusal, and a node that
// keeps the format's promises (choices numbered by position, texts in UTF-8 that the screen can
// show) and reads the same every time.
#include "FuzzSupport.h"
#include "core/NodeReaderXml.h"
#include "core/NodeValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
    fb::fuzz::QuietLog();
    auto reader = fb::NodeReaderXml::FromText(fb::fuzz::Text(_data, _size), "Nodes/fuzz");
    for (const char* lang : {"eng", "ita"}) {
        fb::NodeReadResult read = reader.GetNodeData(lang);
        FUZZ_CHECK(read.ok() == (read.node != nullptr));
        FUZZ_CHECK(read.ok() == read.error.empty());
        if (!read.ok())
            continue;
        const fb::NodeData& node = *read.node;
        FUZZ_CHECK(!fb::NodeValues::FirstInvalidUtf8(node.nodeStory.storyText));
        for (size_t i = 0; i < node.nodeChoices.size(); ++i) {
            FUZZ_CHECK(node.nodeChoices[i].choiceName == static_cast<int>(i));
            FUZZ_CHECK(!fb::NodeValues::FirstInvalidUtf8(node.nodeChoices[i].iconText));
        }
        fb::NodeReadResult again = reader.GetNodeData(lang);
        FUZZ_CHECK(again.ok() && *again.node == node);
    }
    return 0;
}
