#pragma once
// A text that presents a justified copy of what it is given: every wrapped line but the last of a
// paragraph is padded with spaces, found by trial with the text generator, to the widest spacing
// that still fits on one line (m_JustifiedText; the search lays its highlight out on it). Whole
// spaces leave a remainder narrower than one space and gaps one space apart, so the drawing places
// the words of each padded line one by one with equal gaps: the last word ends on the right edge.
#include <string>
#include <vector>

#include "platform/ui/Text.h"

namespace fb {

class TextJustified : public Text {
public:
    // One drawn run of a line: a word of a justified line, or a whole line otherwise.
    struct GlyphRun {
        int line = 0;
        int startCharIdx = 0;  // byte offsets in m_JustifiedText
        int endCharIdx = 0;
        float x = 0;  // left edge, in the widget's local space
        float width = 0;
    };

    int currentLine = 0;
    std::vector<TextLineInfo> lines;  // the layout of the stored text at the last justification
    std::string line;
    bool m_Justified = true;
    std::string m_JustifiedText;
    std::string m_lastJustifiedText;
    TextSettings settings;
    bool justifying = false;

    void SetText(const std::string& _text) override;
    const std::string& DrawnText() override;
    void StartJustification();

    // Where each run of the drawn text is placed in the current rectangle (the drawing uses them).
    std::vector<GlyphRun> LaidOutRuns();
    // The local box over the drawn glyphs of bytes [_from, _to) of the drawn text, which lie on one
    // line (a range across lines gives false): x from the runs, y from the line's box.
    bool GlyphBox(int _from, int _to, Rect& _out);
    // Whether line _index of the justified copy was padded (neither a paragraph's nor the text's last).
    bool IsLinePadded(int _index) const;

    void Populate(DrawList& _list, const GraphicContext& _ctx) override;
    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;
    const char* TypeName() const override { return "TextJustified"; }
    // What it draws follows its text, its settings and its width, whose setters mark it changed;
    // m_Justified is for its template only (a later write is not drawn until something else changes).

    // The steps of the justification, public for their tests.
    std::string FillLine(const std::string& _line);
    static std::string GenerateSentenceWithSpace(const std::vector<std::string>& _words, int _spaceCount);
    static std::string GenerateSentenceWithExtraSpaces(const std::vector<std::string>& _words,
                                                       int _spaceCount, int _extraSpaces);

private:
    void Justify();
    bool FitsOnOneLine(const std::string& _candidate) const;
    std::vector<GlyphRun> RunsFor(const Rect& _local);

    std::vector<bool> paddedLines;  // per line of m_JustifiedText
    bool fillPadded = false;        // the last FillLine widened its line
    std::vector<GlyphRun> cachedRuns;
    std::string runsText, runsFont;
    Rect runsRect;
    bool runsValid = false;
};

}  // namespace fb
