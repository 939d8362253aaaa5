// The maker's web pages: the About box shows the site, the Options dialog opens the links.
// The site and the contact address are the product's identity (base/product_identity.h).
#pragma once

#include "base/product_identity.h"

#include <string>
#include <string_view>

namespace skein {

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
