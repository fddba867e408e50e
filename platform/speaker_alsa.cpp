#include "platform/speaker_alsa.h"

#include <alsa/asoundlib.h>
#include <cstdarg>

#include "platform/tone_samples.h"

namespace {

void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

class TAlsaSpeaker final : public TSpeaker {
public:
    TAlsaSpeaker(snd_pcm_t* pcm, TClock& clock) : Pcm(pcm), Silent(clock) {}
    ~TAlsaSpeaker() override { snd_pcm_close(Pcm); }

    // The whole sequence goes out as one buffer and is drained, so the tones
    // follow each other with no gap; when the device fails half-way, the rest
    // of the time passes in silence.
    void Play(std::span<const TTone> tones) override {
        const std::vector<std::int16_t> samples = RenderTones(tones);
        std::size_t done = 0;
        if (snd_pcm_prepare(Pcm) == 0) {
            while (done < samples.size()) {
                snd_pcm_sframes_t n = snd_pcm_writei(Pcm, samples.data() + done, samples.size() - done);
                if (n < 0) n = snd_pcm_recover(Pcm, int(n), 1) == 0 ? 0 : n;
                if (n < 0) break;
                done += std::size_t(n);
            }
            if (done == samples.size()) {
                snd_pcm_drain(Pcm);
                return;
            }
            snd_pcm_drop(Pcm);
        }
        const TTone rest{std::uint16_t((samples.size() - done) * 1000 / kToneSampleRate), 0};
        Silent.Play(std::span(&rest, 1));
    }
    std::string_view Name() const override { return "alsa"; }

private:
    snd_pcm_t* Pcm;
    TSilentSpeaker Silent;
};

}  // namespace

std::unique_ptr<TSpeaker> OpenAlsaSpeaker(TClock& clock) {
    snd_lib_error_set_handler(QuietAlsa);
    snd_pcm_t* pcm = nullptr;
    // Non-blocking open: a busy or absent device answers at once.
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
    if (snd_pcm_nonblock(pcm, 0) < 0 ||
        snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kToneSampleRate, 1,
                           100000) < 0) {
        snd_pcm_close(pcm);
        return nullptr;
    }
    return std::make_unique<TAlsaSpeaker>(pcm, clock);
}
