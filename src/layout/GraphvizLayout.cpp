// The dot layout read back from Graphviz's own structures, and Graphviz's renderers.
#include "layout/GraphvizLayout.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <memory>

namespace lindar {

namespace {

// One Graphviz context for the program: loading its plugins is the slow part of creating it.
GVC_t* Context() {
    // The context is made on the first call and kept until program exit, when this deleter frees
    // it.
    struct Free {
        void operator()(GVC_t* gvc) const { gvFreeContext(gvc); }
    };
    static std::unique_ptr<GVC_t, Free> context(gvContext());
    return context.get();
}

// A graph read from DOT text and laid out by dot, freed as a whole.
class LaidOutGraph {
public:
    explicit LaidOutGraph(const std::string& dot) : FGraph(agmemread(dot.c_str())) {
        // gvLayout returns 0 on success. Text that agmemread cannot parse gives a null graph, and
        // no layout is tried.
        if (FGraph != nullptr) FLaidOut = gvLayout(Context(), FGraph, "dot") == 0;
    }
    ~LaidOutGraph() {
        // The layout data hangs on the graph, so it is freed before the graph is closed.
        if (FLaidOut) gvFreeLayout(Context(), FGraph);
        if (FGraph != nullptr) agclose(FGraph);
    }
    // A copy would free the same graph twice.
    LaidOutGraph(const LaidOutGraph&) = delete;
    LaidOutGraph& operator=(const LaidOutGraph&) = delete;

    // Null stands for both a failed read and a failed layout, so callers need one test.
    Agraph_t* Get() const { return FLaidOut ? FGraph : nullptr; }

private:
    Agraph_t* FGraph;
    bool FLaidOut = false;
};

DiagramPoint ToPoint(pointf p) { return {p.x, p.y}; }

EdgePlace PlaceOfEdge(Agedge_t* edge) {
    EdgePlace place;
    const splines* spl = ED_spl(edge);
    if (spl != nullptr && spl->size > 0) {
        // Only the first piece of the spline is read.
        const bezier& bz = spl->list[0];
        for (int i = 0; i < bz.size; ++i) place.Spline.push_back(ToPoint(bz.list[i]));
        place.HasArrow = bz.eflag != 0;
        place.ArrowTip = ToPoint(bz.ep);
    }
    // An ordinary label wins over an external one; with neither, the label fields keep their
    // defaults.
    const textlabel_t* label = ED_label(edge) != nullptr ? ED_label(edge) : ED_xlabel(edge);
    if (label != nullptr) {
        place.LabelCentre = ToPoint(label->pos);
        place.LabelWidth = label->dimen.x;
        place.LabelHeight = label->dimen.y;
    }
    return place;
}

}  // namespace

DiagramLayout LayOutDot(const DiagramGraph& graph, const std::string& dot) {
    DiagramLayout layout;
    LaidOutGraph laidOut(dot);
    Agraph_t* g = laidOut.Get();
    if (g == nullptr) return layout;
    const boxf bb = GD_bb(g);
    layout.Width = bb.UR.x - bb.LL.x;
    layout.Height = bb.UR.y - bb.LL.y;
    std::vector<Agnode_t*> nodes;
    for (const DiagramNode& node : graph.Nodes) {
        // The last argument 0 means look up, not create. A null result is stored too, so that
        // indices match graph.Nodes.
        Agnode_t* n = agnode(g, const_cast<char*>(node.Name.c_str()), 0);
        nodes.push_back(n);
        NodePlace place;
        if (n != nullptr) {
            place.Centre = ToPoint(ND_coord(n));
            // Graphviz keeps node sizes in inches but coordinates in points, 72 to the inch: 0.5
            // becomes 36.
            place.Width = ND_width(n) * 72;
            place.Height = ND_height(n) * 72;
        }
        layout.Nodes.push_back(place);
    }
    for (const DiagramEdge& edge : graph.Edges) {
        Agnode_t* from = nodes[edge.From];
        Agnode_t* to = nodes[edge.To];
        Agedge_t* e = from != nullptr && to != nullptr ? agedge(g, from, to, nullptr, 0) : nullptr;
        // A missing edge still takes its place in the list, which keeps the order of graph.Edges.
        layout.Edges.push_back(e != nullptr ? PlaceOfEdge(e) : EdgePlace{});
    }
    return layout;
}

std::string RenderDot(const std::string& dot, std::string_view format) {
    LaidOutGraph laidOut(dot);
    if (laidOut.Get() == nullptr) return {};
    char* data = nullptr;
    unsigned int length = 0;
    std::string bytes;
    if (gvRenderData(Context(), laidOut.Get(), std::string(format).c_str(), &data, &length) == 0 && data != nullptr) {
        // The length is passed because PNG data contains zero bytes.
        bytes.assign(data, length);
    }
    // Graphviz allocated the buffer, so its own function frees it, after the copy.
    if (data != nullptr) gvFreeRenderData(data);
    return bytes;
}

}  // namespace lindar
