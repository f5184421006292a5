/*
 * Reduces a stretch of stereo audio to lists of decibel levels and measures how far two such lists
 * lie apart. One path cuts each channel into half-overlapping windowed frames, transforms them and
 * sums the bins into bands. Long frames with narrow bands are averaged into the tone, while short
 * frames with wider bands are kept one by one as the movement. The overall level comes straight
 * from the samples. Values are stored by position, left channel before right, so a comparison is
 * meaningful only between profiles built the same way.
 */
#include "tests/factory_library/BandLevelProfile.h"

#include "velmo/controls/analyser/Fft.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace factorytest {

namespace {

// One way of cutting a channel into windowed frames and the spectrum into bands.
struct BandView {
    int frameSize;
    std::vector<double> edges; // ascending, in Hz
};

std::vector<double> semitoneEdges()
{
    std::vector<double> edges;
    // The last edge below 20 kHz is 91 semitones up, near 19.18 kHz, so 92 edges enclose 91 bands.
    for (double hz = 100.0; hz < 20000.0; hz *= std::pow(2.0, 1.0 / 12.0))
        edges.push_back(hz);
    return edges;
}

const BandView& toneView()
{
    // Static storage matters here: FrameAnalyser keeps a reference to the view, not a copy.
    static const BandView view{8192, semitoneEdges()};
    return view;
}

const BandView& movementView()
{
    static const BandView view{2048, {40,   100,  160,  250,  315,  400,  500,  630,   800,   1000,  1250,  1600,
                                      2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000, 22050}};
    return view;
}

double levelDb(double energy)
{
    // The tiny offset keeps the logarithm finite: zero energy gives -300 dB, which is then raised
    // to the floor.
    return std::max(BandLevelProfile::kFloorDb, 10.0 * std::log10(energy + 1e-30));
}

// Band energies of one Hann-windowed frame starting at `start`; a sine of amplitude A
// reads about A^2 / 2 in its band.
class FrameAnalyser {
public:
    explicit FrameAnalyser(const BandView& view)
        : view_(view), fft_(view.frameSize), scratch_(static_cast<std::size_t>(view.frameSize)),
          bands_(view.edges.size() - 1)
    {
    }

    // Needs a full frame of samples from start. The returned reference is to a buffer that the
    // next call overwrites, so callers must use or copy the values first.
    const std::vector<double>& bands(const std::vector<float>& channel, std::size_t start)
    {
        const int n = view_.frameSize;
        for (int i = 0; i < n; ++i) {
            const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / n);
            scratch_[static_cast<std::size_t>(i)] = {static_cast<float>(channel[start + static_cast<std::size_t>(i)] * window),
                                                     0.0f};
        }
        fft_.forward(scratch_.data());
        std::fill(bands_.begin(), bands_.end(), 0.0);
        const double binHz = static_cast<double>(kSampleRate) / n;
        std::size_t band = 0;
        // Skips the constant component and the Nyquist bin, neither of which has a mirror image to
        // justify the doubling below.
        for (int bin = 1; bin < n / 2; ++bin) {
            const double hz = bin * binHz;
            if (hz < view_.edges.front())
                continue;
            // Bins and edges both ascend, so the band index never moves back. At 44.1 kHz with
            // 8192 samples a bin is about 5.38 Hz wide: bin 19 (102.3 Hz) falls in the band from
            // 100 to 105.9 Hz, and bin 20 (107.7 Hz) moves on to the next.
            while (band < bands_.size() && hz >= view_.edges[band + 1])
                ++band;
            if (band == bands_.size())
                break;
            // One-sided, with the Hann window's power loss (3/8) taken out.
            bands_[band] += 2.0 * std::norm(scratch_[static_cast<std::size_t>(bin)]) / 0.375;
        }
        return bands_;
    }

private:
    const BandView& view_;
    Velmo::CFft fft_;
    std::vector<std::complex<float>> scratch_;
    std::vector<double> bands_;
};

// Frames overlap by half.
template <typename Visit>
void eachFrame(const BandView& view, const Stereo& signal, std::size_t begin, std::size_t end, Visit visit)
{
    FrameAnalyser analyser(view);
    const auto size = static_cast<std::size_t>(view.frameSize);
    end = std::min(end, signal.frames());
    for (const std::vector<float>* channel : {&signal.left, &signal.right}) {
        // An excerpt shorter than one frame yields no visits, and a tail that cannot fill a frame
        // is left out. For 44100 samples and a frame of 8192, nine frames start from 0 to 32768.
        for (std::size_t start = begin; start + size <= end; start += size / 2)
            visit(channel == &signal.right, analyser.bands(*channel, start));
    }
}

double rmsDifference(const std::vector<double>& a, const std::vector<double>& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    if (n == 0)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / static_cast<double>(n));
}

} // namespace

BandLevelProfile BandLevelProfile::of(const Stereo& signal, std::size_t begin, std::size_t end)
{
    BandLevelProfile profile;
    const std::size_t bands = toneView().edges.size() - 1;
    // Left bands fill the first half and right bands the second.
    std::vector<double> totals(2 * bands, 0.0);
    std::size_t frames[2] = {0, 0};
    eachFrame(toneView(), signal, begin, end, [&](bool right, const std::vector<double>& energies) {
        for (std::size_t b = 0; b < bands; ++b)
            totals[(right ? bands : 0) + b] += energies[b];
        ++frames[right ? 1 : 0];
    });
    for (std::size_t i = 0; i < totals.size(); ++i) {
        const std::size_t count = frames[i < bands ? 0 : 1];
        // Energies are averaged before conversion to decibels, so loud frames weigh more than they
        // would in a mean of levels. With no frames the band reads the floor.
        profile.tone_.push_back(levelDb(count ? totals[i] / static_cast<double>(count) : 0.0));
    }
    eachFrame(movementView(), signal, begin, end, [&](bool, const std::vector<double>& energies) {
        // Every frame adds its levels in turn, so an excerpt of another length would shift the
        // right channel's values against the left's.
        for (double energy : energies)
            profile.movement_.push_back(levelDb(energy));
    });
    // eachFrame clips only its own copy of end, so the limit is applied again before the samples
    // are read directly.
    end = std::min(end, signal.frames());
    for (const std::vector<float>* channel : {&signal.left, &signal.right}) {
        double squares = 0.0;
        for (std::size_t i = begin; i < end; ++i)
            squares += double((*channel)[i]) * (*channel)[i];
        profile.level_.push_back(levelDb(end > begin ? squares / static_cast<double>(end - begin) : 0.0));
    }
    return profile;
}

double BandLevelProfile::distanceDb(const BandLevelProfile& other) const
{
    double level = 0.0;
    for (std::size_t c = 0; c < std::min(level_.size(), other.level_.size()); ++c)
        level = std::max(level, std::fabs(level_[c] - other.level_[c]));
    // The largest view decides, so a clear change in one is not diluted by the others: 1.5, 2 and
    // 4 dB give 4.
    return std::max({rmsDifference(tone_, other.tone_), rmsDifference(movement_, other.movement_), level});
}

} // namespace factorytest
