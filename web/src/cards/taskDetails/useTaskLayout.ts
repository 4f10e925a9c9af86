// The layout the task details open in, and whether the properties panel is shown beside
// them. The layout is the environment's own when the address names an environment and one
// is selected, else the enterprise preference of the path; it is read on every render. The
// panel starts shown, and is hidden whenever the window becomes narrow.

import { useState } from "react";
import type { CardPanelSize, Environment } from "../../core/currentEnvironment/environment";
import { useIsMobile } from "../../kit/hooks/useIsMobile";
import { useEnterprisePreferences } from "../../core/enterprise/EnterprisePreferencesProvider";
import { environmentSegmentOf } from "./taskPaths";

export type LayoutMode = CardPanelSize;

export function useTaskLayout(pathname: string, environment: Environment | null) {
  const { getLayoutForPath } = useEnterprisePreferences();
  const layoutMode: LayoutMode = environmentSegmentOf(pathname) && environment ? (environment.card_painel_size ?? "sidebar") : getLayoutForPath(pathname);

  const isMobile = useIsMobile();
  const [isPanelOpen, setIsPanelOpen] = useState(() => !isMobile);
  const [wasMobile, setWasMobile] = useState(isMobile);
  if (wasMobile !== isMobile) {
    setWasMobile(isMobile);
    if (isMobile) setIsPanelOpen(false);
  }
  return { layoutMode, isPanelOpen, setIsPanelOpen };
}
