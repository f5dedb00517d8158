// Reading one node file for one language: the work done on the main thread, behind the black
// screen, every time a node is entered. The file is generated: a full node with 200 choices (far
// more than any story node), each with both languages, plus layers, a soundscape, a dead list and
// a trophy.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "core/NodeReaderXml.h"
#include "platform/device/Log.h"

namespace {

std::string GenerateNode(int _choices) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<nodefile>\n";
    xml += "  <node name=\"n0500\" character=\"SORYAL\" nodedead=\"false\" nodecircular=\"true\">\n";
    xml += "    <element name=\"background\" path=\"backs/soryal_forest\" movie=\"false\"/>\n";
    for (int i = 0; i < 6; ++i)
        xml += fmt::format(
            "    <element name=\"layer\" id=\"{}\" type=\"{}\" path=\"layers/l{}\" offsetX=\"{}\" "
            "particleEFX=\"fx{}\"/>\n",
            i, i % 2 ? "particles" : "layer", i, i * 3, i);
    xml += "  </node>\n  <story>\n";
    std::string paragraph(1200, 'a');
    xml += "    <lang name=\"eng\" text=\"" + paragraph + "\" voicepath=\"voices/eng/n0500\"/>\n";
    xml += "    <lang name=\"ita\" text=\"" + paragraph + "\" voicepath=\"voices/ita/n0500\"/>\n";
    xml += "  </story>\n  <choices>\n";
    for (int i = 0; i < _choices; ++i) {
        xml += fmt::format(
            "    <choice name=\"{0}\" visible=\"true\" nextnode=\"n{1:04}\" iconpath=\"Sprites/{2:03}\" "
            "animation=\"{3}\" needvisitnode=\"n0010.n{1:04};n0020.n0021\" excluded=\"{4}\">\n"
            "      <lang name=\"eng\" text=\"Choice number {0}, in English, of a reasonable length\" "
            "voicepath=\"voices/eng/n0500_c{0}\"/>\n"
            "      <lang name=\"ita\" text=\"Scelta numero {0}, in italiano, di lunghezza ragionevole\" "
            "voicepath=\"voices/ita/n0500_c{0}\"/>\n"
            "    </choice>\n",
            i, 1000 + i, i % 40, i % 2, i == 0 ? -1 : i - 1);
    }
    xml += "  </choices>\n  <soundscape>\n";
    for (int g = 0; g < 4; ++g) {
        xml += fmt::format(
            "    <group id=\"{}\" soundpresence=\"2\" volumeMin=\"30\" volumeMax=\"70\" delay=\"400\" "
            "simultaneiMin=\"1\" simultaneiMax=\"2\" loop=\"{}\">\n",
            g, g % 2 ? "true" : "false");
        for (int i = 0; i < 5; ++i)
            xml += fmt::format("      <item groupid=\"{}\" type=\"0\" path=\"sfx/amb_{}_{}\"/>\n", g, g, i);
        xml += "    </group>\n";
    }
    xml += "  </soundscape>\n  <dead>\n";
    for (const char* who : {"OSTREL", "SORYAL", "FERRIK", "HEMVAR"})
        xml += fmt::format("    <char name=\"{}\" deadnode=\"n0600\"/>\n", who);
    xml += "  </dead>\n";
    xml += "  <Achievement name=\"t_5\" isSteam=\"false\" iconLockedPath=\"a\" iconUnlockedPath=\"b\">\n";
    xml +=
        "    <lang name=\"eng\" title=\"T\" desc=\"D\"/>\n    <lang name=\"ita\" title=\"T\" desc=\"D\"/>\n";
    xml += "  </Achievement>\n</nodefile>\n";
    return xml;
}

const std::string& NodeText() {
    static const std::string text = GenerateNode(200);
    return text;
}

// Parse and walk: what the feeder pays for a node, minus finding the file.
void BM_ReadNode200Choices(benchmark::State& _state) {
    fb::Log::SetPrintLevel(fb::LogLevel::Off);
    const std::string& text = NodeText();
    for (auto _ : _state) {
        fb::NodeReadResult r = fb::NodeReaderXml::ReadNodeData(text, "eng");
        if (!r.ok() || r.node->nodeChoices.size() != 200)
            _state.SkipWithError("the generated node did not read");
        benchmark::DoNotOptimize(r.node);
    }
    _state.SetBytesProcessed(static_cast<int64_t>(_state.iterations()) * static_cast<int64_t>(text.size()));
    _state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadNode200Choices)->Unit(benchmark::kMicrosecond);

// The walk alone, on a document parsed once (a second GetNodeData on the same reader).
void BM_GetNodeData200Choices(benchmark::State& _state) {
    fb::Log::SetPrintLevel(fb::LogLevel::Off);
    fb::NodeReaderXml reader = fb::NodeReaderXml::FromText(NodeText());
    for (auto _ : _state) {
        fb::NodeReadResult r = reader.GetNodeData("ita");
        if (!r.ok())
            _state.SkipWithError("the generated node did not read");
        benchmark::DoNotOptimize(r.node);
    }
}
BENCHMARK(BM_GetNodeData200Choices)->Unit(benchmark::kMicrosecond);

}  // namespace
