// Sound player on GStreamer: one playbin per sound. Loading prerolls the file, which fails for
// anything that is not a playable sound; the pipeline then rests in READY, holding no audio
// stream open, until it is played.

#include "platform/sound_player.hpp"

#include <gst/gst.h>

#include <memory>

#include "base/glib_ptr.hpp"

namespace platform {
namespace {

// Prerolling a short local file takes milliseconds; this only bounds a stuck decoder.
constexpr GstClockTime kPrerollTimeout = 5 * GST_SECOND;

struct ElementDeleter {
    void operator()(GstElement* element) const {
        gst_element_set_state(element, GST_STATE_NULL);
        gst_object_unref(element);
    }
};
using Pipeline = std::unique_ptr<GstElement, ElementDeleter>;

class GstreamerSound final : public Sound {
public:
    explicit GstreamerSound(Pipeline pipeline) : pipeline_(std::move(pipeline)) {}

    void stop() override { gst_element_set_state(pipeline_.get(), GST_STATE_READY); }
    void play() override { gst_element_set_state(pipeline_.get(), GST_STATE_PLAYING); }

private:
    Pipeline pipeline_;
};

// GStreamer starts with the first sound: its registry scan stays out of the program's start-up.
bool gstreamer_ready() {
    static const bool initialised = gst_init_check(nullptr, nullptr, nullptr) != FALSE;
    return initialised;
}

class GstreamerSoundPlayer final : public SoundPlayer {
public:
    std::unique_ptr<Sound> load(const std::filesystem::path& file) override {
        if (!gstreamer_ready()) return nullptr;
        base::GCharPtr uri(g_filename_to_uri(file.c_str(), nullptr, nullptr));
        if (!uri) return nullptr;
        Pipeline pipeline(gst_element_factory_make("playbin", nullptr));
        if (!pipeline) return nullptr;
        g_object_set(pipeline.get(), "uri", uri.get(), nullptr);
        // Nobody reads the bus: let it drop its messages instead of queueing them forever.
        GstBus* bus = gst_element_get_bus(pipeline.get());
        gst_bus_set_flushing(bus, TRUE);
        gst_object_unref(bus);

        gst_element_set_state(pipeline.get(), GST_STATE_PAUSED);
        if (gst_element_get_state(pipeline.get(), nullptr, nullptr, kPrerollTimeout) != GST_STATE_CHANGE_SUCCESS) {
            return nullptr;
        }
        gst_element_set_state(pipeline.get(), GST_STATE_READY);
        return std::make_unique<GstreamerSound>(std::move(pipeline));
    }
};

}  // namespace

std::unique_ptr<SoundPlayer> make_gstreamer_sound_player() { return std::make_unique<GstreamerSoundPlayer>(); }

}  // namespace platform
