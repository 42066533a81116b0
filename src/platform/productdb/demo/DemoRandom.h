#pragma once

#include <QString>
#include <QtGlobal>
#include <initializer_list>
#include <vector>

namespace platform::productdb::demo {

// xoshiro256** seeded through splitmix64, with range functions of our own: std::
// distributions may give other numbers on another standard library, and the demo database
// must come out the same everywhere for a given seed.
class DemoRandom {
public:
    // Independent streams of one seed, so that one phase drawing more numbers leaves the
    // others unchanged.
    DemoRandom(quint64 seed, quint64 stream) {
        quint64 x = seed ^ (stream * 0xD1B54A32D192ED03ULL);
        for (quint64& word : m_state) {
            word = splitmix64(x);
        }
    }

    quint64 next() {
        const quint64 result = rotl(m_state[1] * 5, 7) * 9;
        const quint64 t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotl(m_state[3], 45);
        return result;
    }

    // Uniform in [0, bound), without the bias of a plain modulo; bound > 0.
    quint64 below(quint64 bound) {
        const quint64 threshold = (0 - bound) % bound;
        for (;;) {
            const quint64 r = next();
            if (r >= threshold) {
                return r % bound;
            }
        }
    }

    // Uniform in [low, high], both included.
    qint64 between(qint64 low, qint64 high) {
        return low + static_cast<qint64>(below(static_cast<quint64>(high - low) + 1));
    }

    // Uniform in [0, 1) from the top 53 bits.
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    bool chance(double probability) { return unit() < probability; }

    // Bell-shaped around mean, never further than spread from it (sum of four uniforms).
    double around(double mean, double spread) {
        const double sum = unit() + unit() + unit() + unit();
        return mean + spread * (sum / 2.0 - 1.0);
    }

    // An index drawn with the given relative weights.
    std::size_t weighted(std::initializer_list<int> weights) {
        int total = 0;
        for (int w : weights) {
            total += w;
        }
        qint64 r = between(0, total - 1);
        std::size_t index = 0;
        for (int w : weights) {
            if (r < w) {
                return index;
            }
            r -= w;
            ++index;
        }
        return index - 1;
    }

    // A number of the given count of digits, as document numbers are written.
    QString digits(int count) {
        QString s;
        for (int i = 0; i < count; ++i) {
            s += QLatin1Char(static_cast<char>('0' + below(10)));
        }
        return s;
    }

    template <typename T> const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(items.size()))];
    }

private:
    static quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
    static quint64 splitmix64(quint64& x) {
        quint64 z = (x += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    quint64 m_state[4] = {};
};

} // namespace platform::productdb::demo
