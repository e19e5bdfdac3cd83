// Reduction of a transformer's zero-sequence network to branches the
// correction file can hold: the nodal equations are solved for a unit
// voltage at each used terminal, giving the terminals' admittance matrix,
// written as shunt branches to the ground plus branches between terminals.

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "base/errors.h"
#include "base/text.h"
#include "export/okr_writer.h"

namespace korv::exportx {

namespace {

using C = std::complex<double>;

// The larger of |re| and |im|: the magnitude every threshold here uses.
double MaxNorm(const C& z) { return std::max(std::fabs(z.real()), std::fabs(z.imag())); }

// Any failure leaves BuildTatZeroScheme by exception, so a caller gets a complete list or none.
[[noreturn]] void Fail(const char* message) { throw base::EArgumentException(message); }

}  // namespace

std::vector<TTATOKRZeroBranch> BuildTatZeroScheme(const model::TTATZeroNetworkResult& network) {
    using namespace model;
    std::vector<TTATOKRZeroBranch> result;
    const TTATZeroModel& m = network.Model;
    // The branch count is checked before it sizes the matrix or indexes Branches, and the base
    // before anything is divided by it.
    if (m.Status != zmApproximate || !std::isfinite(m.ImpedanceBase) || !(m.ImpedanceBase > 0) || m.BranchCount < 0 ||
        m.BranchCount > kTATZeroMaxBranches)
        Fail("Схема нулевой последовательности Т/АТ недоступна для OKR.");

    std::vector<int> terminals;  // node numbers 1..4
    std::vector<std::string> buses;
    for (int node = znHV; node <= znLV2; ++node) {
        auto st = m.Inputs[static_cast<std::size_t>(PortSlot(static_cast<TTATZeroNode>(node)))].Status;
        if (st != ziNoReturn && st != ziFinite) continue;
        std::string bus = base::Trim(network.PortBuses[static_cast<std::size_t>(PortSlot(static_cast<TTATZeroNode>(node)))]);
        // "0" is the name of the ground in the branches written below, so a terminal with that bus
        // would merge with it.
        if (bus.empty() || bus == "0") Fail("Для вывода схемы Z0 нужен номер сетевого узла.");
        terminals.push_back(node);
        buses.push_back(bus);
    }
    const int P = static_cast<int>(terminals.size());
    if (P == 0) return result;
    const int Bc = m.BranchCount;
    // The unknowns are 11 node voltages, Bc branch currents and P terminal currents. With 5
    // branches and 2 terminals there are 18 equations and 20 columns, the last two being
    // right-hand sides.
    const int n = 11 + Bc + P;
    // 1-based (row, column) over n rows and n + P columns.
    std::vector<std::vector<C>> a(static_cast<std::size_t>(n + 1), std::vector<C>(static_cast<std::size_t>(n + P + 1)));
    auto at = [&](int r, int c) -> C& { return a[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; };
    auto stamp = [&](int node, int col, double v) {
        // Node 0 is the ground: its voltage is zero and it has no row. Other entries are added up,
        // since one branch may name the same node twice.
        if (node == 0) return;
        at(node, col) += v;
        at(col, node) += v;
    };
    for (int i = 1; i <= Bc; ++i) {
        const TTATZeroBranch& b = m.Branches[static_cast<std::size_t>(i - 1)];
        int c = 11 + i;
        stamp(b.FromNode, c, 1);
        stamp(b.ToNode, c, -1);
        stamp(b.ReferenceNode, c, -b.Ratio);
        // Completes the branch equation V(from) - V(to) - Ratio * V(reference) - z * I = 0, with z
        // per unit of ImpedanceBase.
        at(c, c) = -C(b.Z.R, b.Z.X) / m.ImpedanceBase;
    }
    for (int p = 1; p <= P; ++p) {
        int r = n - P + p;
        stamp(terminals[static_cast<std::size_t>(p - 1)], r, 1);
        // Right-hand side p holds terminal p at voltage 1 and the other terminals at 0.
        at(r, n + p) = 1;
    }
    for (int r = 1; r <= n; ++r) {
        double big = 0;
        for (int c = 1; c <= n; ++c) {
            const C& v = at(r, c);
            if (!std::isfinite(v.real()) || !std::isfinite(v.imag())) Fail("В схеме Z0 есть недопустимый параметр.");
            big = std::max(big, MaxNorm(v));
        }
        // Scaling each row to a largest entry of 1 lets the fixed thresholds below suit all rows.
        // The right-hand sides are divided too, which keeps the solution; an all-zero row belongs
        // to an unused node and is left alone.
        if (big != 0)
            for (int c = 1; c <= n + P; ++c) at(r, c) /= big;
    }
    std::vector<int> pivot_row(static_cast<std::size_t>(n + 1), 0);
    int counter = 1;
    for (int c = 1; c <= n && counter <= n; ++c) {
        int best = 0;
        double best_norm = 1e-11;
        for (int r = counter; r <= n; ++r) {
            double v = MaxNorm(at(r, c));
            if (v > best_norm) {
                best_norm = v;
                best = r;
            }
        }
        // A column without a usable pivot is a free variable, such as the voltage of an unused
        // node. Its pivot_row stays 0 and the same row is tried on the next column.
        if (best == 0) continue;
        std::swap(a[static_cast<std::size_t>(best)], a[static_cast<std::size_t>(counter)]);
        C piv = at(counter, c);
        for (int k = c; k <= n + P; ++k) at(counter, k) /= piv;
        // Clears the column above the pivot as well as below, so each unknown can be read from its
        // own row with no back substitution.
        for (int r = 1; r <= n; ++r) {
            if (r == counter) continue;
            C f = at(r, c);
            if (MaxNorm(f) == 0) continue;
            for (int k = c; k <= n + P; ++k) at(r, k) -= f * at(counter, k);
            at(r, c) = 0;
        }
        pivot_row[static_cast<std::size_t>(c)] = counter;
        ++counter;
    }
    // The left side of these rows has vanished, so a remaining right side is a contradiction, as
    // when an ideal link forces equal voltages on a terminal held at 1 and another held at 0.
    for (int r = counter; r <= n; ++r)
        for (int q = 1; q <= P; ++q)
            if (MaxNorm(at(r, n + q)) > 1e-8)
                Fail("Идеальные связи между выводами схемы Z0 нельзя записать как обычные ветви OKR.");
    std::vector<std::vector<C>> Y(static_cast<std::size_t>(P + 1), std::vector<C>(static_cast<std::size_t>(P + 1)));
    double ymax = 0;
    for (int p = 1; p <= P; ++p) {
        int j = pivot_row[static_cast<std::size_t>(n - P + p)];
        if (j == 0) Fail("Ток вывода схемы Z0 не определяется однозначно.");
        // Free variables are tolerated as long as no terminal current depends on them.
        for (int c = 1; c <= n; ++c)
            if (pivot_row[static_cast<std::size_t>(c)] == 0 && MaxNorm(at(j, c)) > 1e-8)
                Fail("Ток вывода схемы Z0 зависит от свободной переменной.");
        for (int q = 1; q <= P; ++q) {
            // The node equations count the terminal current as leaving the node, so the current
            // fed into the network has the opposite sign.
            Y[static_cast<std::size_t>(p)][static_cast<std::size_t>(q)] = -at(j, n + q);
            ymax = std::max(ymax, MaxNorm(Y[static_cast<std::size_t>(p)][static_cast<std::size_t>(q)]));
        }
    }
    auto add = [&](const std::string& b1, const std::string& b2, const C& y) {
        // Drops couplings that are only rounding noise beside the largest admittance. Since the
        // test is <=, it also catches the all-zero matrix and so prevents a division by zero.
        if (MaxNorm(y) <= ymax * 1e-11) return;
        C z = C(m.ImpedanceBase, 0) / y;
        TTATOKRZeroBranch br;
        br.Node1 = b1;
        br.Node2 = b2;
        br.Z.R = z.real();
        br.Z.X = z.imag();
        result.push_back(br);
    };
    for (int p = 1; p <= P; ++p) {
        C sum = 0;
        for (int q = 1; q <= P; ++q) {
            const C& ypq = Y[static_cast<std::size_t>(p)][static_cast<std::size_t>(q)];
            const C& yqp = Y[static_cast<std::size_t>(q)][static_cast<std::size_t>(p)];
            if (MaxNorm(ypq - yqp) > ymax * 1e-8) Fail("Матрица схемы Z0 несимметрична. Экспорт остановлен.");
            C y = (ypq + yqp) * 0.5;
            sum += y;
            // An off-diagonal entry is minus the admittance of the link, and the row sum is the
            // shunt to the ground. Y = [[3, -1], [-1, 2]] gives a link of 1 and shunts of 2 and 1.
            if (p < q) add(buses[static_cast<std::size_t>(p - 1)], buses[static_cast<std::size_t>(q - 1)], -y);
        }
        add(buses[static_cast<std::size_t>(p - 1)], "0", sum);
    }
    return result;
}

}  // namespace korv::exportx
