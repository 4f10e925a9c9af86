// The sidebar's upload and failed-action cards; neither is shown in a collapsed sidebar.

import { useSidebar } from "../../kit/ui/sidebar";
import { useFrameEnterpriseUuid } from "../frame/useFrameNavigation";
import { FailedActionCard } from "./FailedActionCard";
import { UploadsCard } from "./UploadsCard";

export function SidebarStatusCards() {
  const { state, isMobile } = useSidebar();
  const enterpriseUuid = useFrameEnterpriseUuid();
  if (state === "collapsed" && !isMobile) return null;
  return (
    <div className="flex flex-col gap-2 py-2">
      <UploadsCard enterpriseUuid={enterpriseUuid} />
      <FailedActionCard />
    </div>
  );
}
