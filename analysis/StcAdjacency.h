#pragma once
// Lists of items per node (the wall axes or wall elements at each wall point), built once so
// that a walk over the walls looks only at the walls of the node it stands on.

#include <span>
#include <utility>
#include <vector>

struct StcAdjacency
{
    std::vector<int> first; // the items of node n are items[first[n]] .. items[first[n + 1] - 1]
    std::vector<int> items;

    // Lists for the nodes 0 .. count - 1 from (node, item) links; each list keeps the order of
    // its links. Links to nodes outside the range are left out.
    void Build(int count, std::span<const std::pair<int, int>> links)
    {
        first.assign(static_cast<std::size_t>(count) + 1, 0);
        for (const auto& [node, item] : links) {
            if (node >= 0 && node < count)
                ++first[node + 1];
        }
        for (int n = 0; n < count; ++n)
            first[n + 1] += first[n];
        items.assign(first[count], 0);
        std::vector<int> next(first.begin(), first.end() - 1);
        for (const auto& [node, item] : links) {
            if (node >= 0 && node < count)
                items[next[node]++] = item;
        }
    }

    // Lists for the nodes 0 .. count - 1 of the items 0 .. itemCount - 1 that have two ends each;
    // ends(i) gives the pair of nodes of item i. Each list keeps the order of the items.
    template <class Ends>
    void BuildFromEnds(int count, int itemCount, Ends ends)
    {
        std::vector<std::pair<int, int>> links;
        links.reserve(2 * static_cast<std::size_t>(itemCount));
        for (int i = 0; i < itemCount; ++i) {
            const auto [a, b] = ends(i);
            links.emplace_back(a, i);
            links.emplace_back(b, i);
        }
        Build(count, links);
    }

    std::span<const int> At(int node) const
    {
        if (node < 0 || node + 1 >= static_cast<int>(first.size()))
            return {};
        return std::span<const int>(items).subspan(first[node], first[node + 1] - first[node]);
    }
};
