#pragma once
// A project for bar tests: material constants, the minimum division and a stack of bundles
// whose combined cross-sections are built from wall points and axes and calculated here.

#include "AnalysisOwner.h"
#include "CQuerschnitt.h"
#include "ProjectContext.h"

#include <deque>
#include <string>
#include <vector>

struct StcWall
{
    double y0, z0, y1, z1, t;
};

class CFakeProject final : public CProjectContext, public CAnalysisOwner
{
public:
    double G = 9.874e6, E = 3e7, unitWeight = 25.0;
    int minDivision = 20;

    // Appends a bundle whose cross-section has the given walls; walls that share an end point
    // join. Returns the calculated cross-section.
    CQuerschnitt& AddBundle(const std::vector<StcWall>& walls, double storeyHeight, int storeyCount)
    {
        CQuerschnitt& section = m_sections.emplace_back();
        section.Init(this);
        auto pointOf = [&](double y, double z) {
            for (int i = 0; i < static_cast<int>(section.points.size()); ++i)
                if (section.points[i].y == y && section.points[i].z == z)
                    return i;
            section.points.emplace_back(static_cast<int>(section.points.size()) + 1, y, z);
            return static_cast<int>(section.points.size()) - 1;
        };
        for (const StcWall& wall : walls) {
            CWandachse axis;
            axis.start = pointOf(wall.y0, wall.z0);
            axis.end = pointOf(wall.y1, wall.z1);
            axis.t = wall.t;
            section.axes.push_back(axis);
        }
        section.Calculate(this);
        StcBundleData data;
        data.index = 10 + static_cast<int>(m_bundles.size());
        data.storeyHeight = storeyHeight;
        data.storeyCount = storeyCount;
        data.section = &section;
        m_bundles.push_back(data);
        return section;
    }

    std::vector<StcBundleData>& Bundles() { return m_bundles; }

    double GetShearModulus() const override { return G; }
    double GetElasticModulus() const override { return E; }
    double GetUnitWeight() const override { return unitWeight; }
    int GetMinimumDivision() const override { return minDivision; }
    std::vector<StcBundleData> CollectBundles() const override { return m_bundles; }
    bool GetBundleAt(int index, StcBundleData& bundle) const override
    {
        for (const StcBundleData& b : m_bundles)
            if (b.index == index) {
                bundle = b;
                return true;
            }
        return false;
    }

    // The project is the owner of its bundles' cross-sections and of the bars in tests.
    std::string GetName() const override { return "LF 1"; }
    const CProjectContext* GetProject() const override { return this; }

private:
    std::deque<CQuerschnitt> m_sections; // stable addresses
    std::vector<StcBundleData> m_bundles;
};
