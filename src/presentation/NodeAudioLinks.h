#pragma once
// Wires a node's narration and soundscape to its controls and its book, both ways: the controls'
// audio switch pauses and resumes them, the narration's voice panel sets the controls' pause flag
// and asks for the choices flash when it ends, and the book's back button shows the controls again.
// Any of the four may be absent (a trophy node has no controls, a node without voice no
// narration); each side holds weak references, so the one that goes first leaves no dangling call.
namespace fb {

class BookManager;
class NarrativeManager;
class NodeControlsManager;
class SoundscapeMgr;

void LinkNodeAudio(NodeControlsManager* _ctrls, BookManager* _book, NarrativeManager* _narrative,
                   SoundscapeMgr* _soundscape);

}  // namespace fb
