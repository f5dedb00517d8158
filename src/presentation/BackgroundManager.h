#pragma once
// The node's painted background: sizes itself to the 1920 x 1080 frame at the centre of the node
// container, and builds one widget per layer of the node ("NodeLayer" for pictures,
// "NodeLayerParticle" for every other kind), named "nodeLayer_" + the layer's index in the node's
// list, in that order: a later layer draws over an earlier one. It removes itself, with its layers,
// when the next node clears the screen (ClearingData).
#include <vector>

#include "core/NodeLayer.h"
#include "platform/object/Component.h"
#include "platform/object/Event.h"

namespace fb {

class BackgroundManager : public Component {
public:
    const char* TypeName() const override { return "BackgroundManager"; }

    float valueZ = 0;  // set in the template

    void InitBackGround(const std::vector<NodeLayer>& _layers);

    void ReadProperties(const nlohmann::ordered_json& _props, TemplateContext& _ctx) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnChangeState();
    Subscription stateSub;
};

}  // namespace fb
