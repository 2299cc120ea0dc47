/*
 * Computes five clips from sines, decaying exponentials and seeded noise, and hands them out by
 * index. The constructor records only names and generator functions; synthesize() then runs
 * makeNext() on a worker until the list is done, or a caller runs makeNext() itself. Each clip's
 * ready flag is the hand-over between threads: the samples are written before it is set and left
 * alone afterwards, so readers need no lock. The order of the list matters, since its first clip
 * is the fallback and its last one marks completion.
 */
#include "SoundBank.h"

#include <cmath>
#include <cstdint>

namespace tenfold::client {
namespace {

constexpr double kTau = 6.283185307179586;

// A tiny seeded noise source: the sounds are the same every run.
struct Noise {
    // Must not be zero: the xorshift steps would then give zero for ever.
    std::uint32_t s = 0x1234567u;
    float next() {
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        // The low 16 bits map to -1 up to just under 1: 0 gives -1, 65535 gives 0.99997.
        return static_cast<float>(s & 0xFFFF) / 32768.0f - 1.0f;
    }
};

std::vector<float> tap() {
    const int n = kSampleRate * 80 / 1000;
    std::vector<float> out(n);
    Noise noise;
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        const double freq = 210 * std::exp(-t * 30) + 70;
        // The pitch falls from 280 Hz towards 70 Hz, so the phase is summed sample by sample;
        // sin(kTau * freq * t) would distort the sweep.
        phase += kTau * freq / kSampleRate;
        const double body = std::sin(phase) * std::exp(-t * 45);
        const double click = noise.next() * std::exp(-t * 160) * 0.6;
        out[i] = static_cast<float>((body * 0.8 + click) * 0.7);
    }
    return out;
}

std::vector<float> crit() {
    std::vector<float> out = tap();
    // The tap fills the first 80 ms; the zeros after it leave room for the ping to ring out.
    out.resize(kSampleRate * 320 / 1000, 0.0f);
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kSampleRate;
        const double ping =
            (std::sin(kTau * 1320 * t) + 0.6 * std::sin(kTau * 1980 * t) + 0.3 * std::sin(kTau * 2640 * t)) *
            std::exp(-t * 11) * 0.25;
        const double crack = noise.next() * std::exp(-t * 70) * 0.5;
        // tanh rounds off the peaks where tap, ping and crack add up and keeps the result within
        // 0.8 either way.
        out[i] = static_cast<float>(std::tanh((out[i] * 1.3 + ping + crack) * 1.2) * 0.8);
    }
    return out;
}

std::vector<float> kill() {
    const int n = kSampleRate * 450 / 1000;
    std::vector<float> out(n);
    Noise noise;
    double phase = 0, lp = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        const double freq = 520 * std::exp(-t * 7) + 60;
        phase += kTau * freq / kSampleRate;
        const double tone = (std::sin(phase) + 0.3 * std::sin(phase * 2)) * std::exp(-t * 6);
        lp += (noise.next() - lp) * 0.08;  // a soft "poof"
        const double poof = lp * std::exp(-t * 9) * 1.6;
        out[i] = static_cast<float>((tone * 0.5 + poof) * 0.7);
    }
    return out;
}

std::vector<float> coin() {
    const int n = kSampleRate * 300 / 1000;
    std::vector<float> out(n);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        const bool second = t > 0.07;
        const double f = second ? 2093.0 : 1568.0;
        // Time restarts with the second note, so its envelope begins again at 0 and rises for 1.25
        // ms, which softens the jump in pitch.
        const double local = second ? t - 0.07 : t;
        const double env = std::exp(-local * (second ? 12 : 30)) * std::min(1.0, local * 800);
        const double tri = 2 / M_PI * std::asin(std::sin(kTau * f * t));
        out[i] = static_cast<float>(tri * env * 0.35);
    }
    return out;
}

// Sixteen seconds of soft pad, bass and plucked arpeggio over A minor, F, C, G: loops seamlessly.
std::vector<float> music() {
    const double bar = 4.0;
    const int n = static_cast<int>(kSampleRate * bar * 4);
    std::vector<float> out(static_cast<std::size_t>(n), 0.0f);
    const double chords[4][3] = {{220.00, 261.63, 329.63},
                                 {174.61, 220.00, 261.63},
                                 {196.00, 261.63, 329.63},
                                 {196.00, 246.94, 293.66}};
    const double bass[4] = {110.00, 87.31, 130.81, 98.00};
    const int arp[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        const int c = static_cast<int>(t / bar) % 4;
        const double inBar = std::fmod(t, bar);
        double v = 0;
        // Goes from 0.6 at the ends of the bar to 1 in its middle, so the chords change where the
        // pad is quietest.
        const double swell = 0.6 + 0.4 * std::sin(M_PI * inBar / bar);
        for (double f : chords[c])
            v += (std::sin(kTau * f * t) + 0.3 * std::sin(kTau * f * 2.003 * t)) * 0.05 * swell;
        v += std::sin(kTau * bass[c] * t) * 0.12 * (0.7 + 0.3 * std::cos(kTau * inBar / 2));
        const double step = 0.25;
        // Sixteen quarter-second steps fill a bar, so the pattern of eight plays twice.
        const int k = static_cast<int>(inBar / step) % 8;
        const double local = std::fmod(inBar, step);
        const double f = chords[c][arp[k]] * 2;
        v += std::sin(kTau * f * local) * std::exp(-local * 14) * 0.09;
        out[static_cast<std::size_t>(i)] = static_cast<float>(v * 0.6);
    }
    // Short fades at the seam keep the loop click-free.
    const int fade = kSampleRate / 100;
    // 441 samples at each end, 10 ms; the first and the last sample become exactly 0.
    for (int i = 0; i < fade; ++i) {
        out[static_cast<std::size_t>(i)] *= float(i) / fade;
        out[static_cast<std::size_t>(n - 1 - i)] *= float(i) / fade;
    }
    return out;
}

}  // namespace

SoundBank::SoundBank() {
    static constexpr std::pair<const char*, std::vector<float> (*)()> kClips[] = {
        {"tap", tap}, {"crit", crit}, {"kill", kill}, {"coin", coin}, {"music", music}};
    clipCount_ = std::size(kClips);
    // An array of fixed length: a Clip holds an atomic and cannot be moved, and samples() gives
    // out references into it.
    clips_ = std::make_unique<Clip[]>(clipCount_);
    for (std::size_t i = 0; i < clipCount_; ++i) {
        names_[kClips[i].first] = static_cast<int>(i);
        clips_[i].make = kClips[i].second;
    }
}

SoundBank::~SoundBank() {
    // Destroying a thread that is still joinable would end the program. The wait lasts until the
    // worker has made all remaining clips.
    if (worker_.joinable()) worker_.join();
}

void SoundBank::synthesize() {
    // The thread stays joinable after its work is done, until it is joined. The test of the last
    // clip covers the time after that join, and a bank already filled through makeNext().
    if (worker_.joinable() || isReady(static_cast<int>(clipCount_) - 1)) return;
    worker_ = std::thread([this] {
        while (makeNext()) {
        }
    });
}

// The call that makes the last clip already returns false: the result says whether work is left,
// not whether a clip was made. next_ is a plain counter, so two threads must not be in here at
// once.
bool SoundBank::makeNext() {
    // In the order of the list: the effects take milliseconds, the music loop most of the time.
    if (next_ >= clipCount_) return false;
    Clip& clip = clips_[next_++];
    clip.samples = clip.make();
    // Release pairs with the acquire in isReady(): a thread that sees true also sees the finished
    // samples.
    clip.ready.store(true, std::memory_order_release);
    return next_ < clipCount_;
}

void SoundBank::waitUntilReady() {
    synthesize();
    if (worker_.joinable()) worker_.join();
}

bool SoundBank::isReady(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < clipCount_ &&
           clips_[static_cast<std::size_t>(index)].ready.load(std::memory_order_acquire);
}

const std::vector<float>& SoundBank::samples(int index) const {
    static const std::vector<float> kNotYet;
    return isReady(index) ? clips_[static_cast<std::size_t>(index)].samples : kNotYet;
}

int SoundBank::indexOf(const std::string& name) const {
    auto it = names_.find(name);
    return it == names_.end() ? 0 : it->second;
}

}  // namespace tenfold::client
