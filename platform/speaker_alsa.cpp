#include "platform/speaker_alsa.h"

#include <alsa/asoundlib.h>
#include <cstdarg>

#include "platform/tone_samples.h"

namespace {

void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

class TAlsaSpeaker final : public TSpeaker {
public:
    TAlsaSpeaker(snd_pcm_t* pcm, TClock& clock) : Pcm(pcm), Clock(clock) {}
    ~TAlsaSpeaker() override { snd_pcm_close(Pcm); }

    // The whole sequence goes out as one buffer and is drained, so the tones
    // follow each other with no gap; when the device fails half-way, the rest
    // of the time passes in silence. A device that takes the samples faster
    // than it plays them still leaves the signal its length.
    void Play(std::span<const TTone> tones) override {
        const std::int64_t end = Clock.NowMs() + TotalMs(tones);
        const std::vector<std::int16_t> samples = RenderTones(tones);
        std::size_t done = 0;
        if (snd_pcm_prepare(Pcm) == 0) {
            while (done < samples.size()) {
                snd_pcm_sframes_t n =
                    snd_pcm_writei(Pcm, samples.data() + done, samples.size() - done);
                if (n < 0) n = snd_pcm_recover(Pcm, int(n), 1) == 0 ? 0 : n;
                if (n < 0) break;
                done += std::size_t(n);
            }
            if (done == samples.size())
                snd_pcm_drain(Pcm);
            else
                snd_pcm_drop(Pcm);
        }
        if (const std::int64_t rest = end - Clock.NowMs(); rest > 0) Clock.SleepMs(int(rest));
    }
    std::string_view Name() const override { return "alsa"; }

private:
    snd_pcm_t* Pcm;
    TClock& Clock;
};

}  // namespace

std::unique_ptr<TSpeaker> OpenAlsaSpeaker(TClock& clock) {
    snd_lib_error_set_handler(QuietAlsa);
    snd_pcm_t* pcm = nullptr;
    // Non-blocking open: a busy or absent device answers at once.
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return nullptr;
    if (snd_pcm_nonblock(pcm, 0) < 0 ||
        snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                           kToneSampleRate, 1, 100000) < 0) {
        snd_pcm_close(pcm);
        return nullptr;
    }
    return std::make_unique<TAlsaSpeaker>(pcm, clock);
}
