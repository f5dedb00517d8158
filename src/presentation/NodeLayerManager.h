#pragma once
// One layer of a node's background. A picture layer shows its picture from the story pack over the
// whole 1920 x 1080 frame, moved by the layer's offsets; a particle layer builds its effect from
// "Particles/" and fits it to the screen once it has settled; any other kind shows nothing. The
// depth (layerZ = layerId x -10) is kept on the widget; what is in front is what comes later in
// the node's list of layers. A layer whose picture or effect is missing is logged once, with the
// node and the asset, and stays empty; the rest of the node goes on. The pack archive of the picture
// is released when the next node clears the screen.
#include <memory>
#include <optional>

#include "core/NodeLayer.h"
#include "platform/object/Component.h"
#include "platform/object/Event.h"
#include "platform/object/ObjectRef.h"

namespace fb {

class Image;
class ResourceArchive;

class NodeLayerManager : public Component {
public:
    const char* TypeName() const override { return "NodeLayerManager"; }

    // Seconds an effect plays before it is fitted to the screen.
    static constexpr double kParticleSettleSeconds = 1.258;

    ObjectRef layerParticleGo;
    float layerZ = 0;
    Image* layerImg = nullptr;
    std::shared_ptr<ResourceArchive> assetToUnload;

    void InitNodeLayer(const NodeLayer& _layer);
    const std::optional<NodeLayer>& layer() const { return nodeLayer; }

protected:
    void OnDestroy() override;

private:
    Routine PictureSequence();
    Routine ParticleSequence();
    void OnChangeState();
    void CleanUp();

    std::optional<NodeLayer> nodeLayer;
    Subscription stateSub;
};

}  // namespace fb
