// Who makes the program and where to reach them: the one place for the maker's web site
// and contact address, shown in the About box and opened by the Options dialog's links.
#pragma once

#include <string>
#include <string_view>

namespace skein {

// Scheme and host, no trailing slash.
inline constexpr std::string_view kMakerSite = "https://quellbyte.example";
inline constexpr std::string_view kMakerEmail = "support@quellbyte.example";

inline constexpr std::string_view kFeatureRequestPage =
    "/progerr.php?request=fr&program=Skeinlight";
inline constexpr std::string_view kReportErrorPage = "/progerr.php?request=er&program=Skeinlight";
inline constexpr std::string_view kDonatePage = "/progerr.php?request=dn&program=Skeinlight";

inline std::string MakerAddress(std::string_view page) {
    std::string address(kMakerSite);
    address += page;
    return address;
}

// The Options dialog's four links.
inline std::string FeatureRequestAddress() {
    return MakerAddress(kFeatureRequestPage);
}
inline std::string ReportErrorAddress() {
    return MakerAddress(kReportErrorPage);
}
inline std::string HomepageAddress() {
    return MakerAddress({});
}
inline std::string DonateAddress() {
    return MakerAddress(kDonatePage);
}

} // namespace skein
