#include "ReportModel.h"

namespace platform::report {

namespace {

ReportItem* findItem(std::vector<ReportItem>& items, const QString& name) {
    for (ReportItem& candidate : items) {
        if (candidate.name == name) {
            return &candidate;
        }
        if (ReportItem* inner = findItem(candidate.children, name)) {
            return inner;
        }
    }
    return nullptr;
}

// Every band of a report or sub-report, its groups' included, in the order they print.
template <typename Visit>
void forEachBand(Band& title, Band& detail, Band& summary, std::vector<Group>& groups,
                 Visit visit) {
    visit(title);
    for (Group& group : groups) {
        visit(group.header);
    }
    visit(detail);
    for (Group& group : groups) {
        visit(group.footer);
    }
    visit(summary);
}

ReportItem* findItemInBand(Band& band, const QString& name);

ReportItem* findItemInSubReport(SubReport& sub, const QString& name) {
    ReportItem* found = nullptr;
    forEachBand(sub.title, sub.detail, sub.summary, sub.groups, [&](Band& band) {
        if (found == nullptr) {
            found = findItemInBand(band, name);
        }
    });
    return found;
}

ReportItem* findItemInBand(Band& band, const QString& name) {
    if (ReportItem* found = findItem(band.items, name)) {
        return found;
    }
    for (SubReport& sub : band.subReports) {
        if (ReportItem* found = findItemInSubReport(sub, name)) {
            return found;
        }
    }
    return nullptr;
}

SubReport* findSubReport(Band& band, const QString& name) {
    for (SubReport& sub : band.subReports) {
        if (sub.name == name) {
            return &sub;
        }
        SubReport* inner = nullptr;
        forEachBand(sub.title, sub.detail, sub.summary, sub.groups, [&](Band& b) {
            if (inner == nullptr) {
                inner = findSubReport(b, name);
            }
        });
        if (inner != nullptr) {
            return inner;
        }
    }
    return nullptr;
}

} // namespace

ReportItem* Band::item(const QString& name) {
    return findItem(items, name);
}

namespace {

// The first thing `find` finds in a report's bands, in print order, page header first.
template <typename T, typename Find> T* firstInReport(Report& report, Find find) {
    T* found = nullptr;
    auto visit = [&](Band& band) {
        if (found == nullptr) {
            found = find(band);
        }
    };
    visit(report.pageHeader);
    forEachBand(report.title, report.detail, report.summary, report.groups, visit);
    visit(report.pageFooter);
    return found;
}

} // namespace

SubReport* Report::subReport(const QString& name) {
    return firstInReport<SubReport>(*this, [&](Band& band) { return findSubReport(band, name); });
}

ReportItem* Report::findItem(const QString& name) {
    return firstInReport<ReportItem>(*this, [&](Band& band) { return findItemInBand(band, name); });
}

ReportItem& Report::item(const QString& name) {
    if (ReportItem* found = findItem(name)) {
        return *found;
    }
    throw std::logic_error("unknown report item: " + name.toStdString());
}

} // namespace platform::report
