// The layout switch of the task details: dialog, side sheet or the card's own page. In an
// environment the choice is the environment's (saved for the user, put back when the save
// fails); elsewhere it is the enterprise preference of the page. Choosing the page opens
// it; leaving the page goes back to where the card was opened, with the card open.

import { LayoutPanelLeft, PanelRight, Square } from "lucide-react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useLocation, useNavigate } from "react-router";
import type { CardPanelSize } from "../../core/currentEnvironment/environment";
import { useEnvironmentContext } from "../../core/currentEnvironment/environmentContext";
import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { Button } from "../../kit/ui/button";
import { DropdownMenu, DropdownMenuCheckboxItem, DropdownMenuContent, DropdownMenuLabel, DropdownMenuTrigger } from "../../kit/ui/dropdown-menu";
import { useEnterprisePreferences } from "../../core/enterprise/EnterprisePreferencesProvider";
import { useTaskDetails, type TaskPageState } from "../TaskDetailsProvider";
import { saveEnvironmentPanelSize } from "./layoutPreference";
import { boardReturnPath, enterpriseSegmentOf, environmentSegmentOf, isTaskPagePath, taskPagePath, withTaskQuery } from "./taskPaths";

const CHOICES: { value: CardPanelSize; key: string; label: string; Icon: typeof Square }[] = [
  { value: "modal", key: "modal_text", label: "Modal", Icon: Square },
  { value: "sidebar", key: "sidebar_text", label: "Barra lateral", Icon: PanelRight },
  { value: "full", key: "full_text", label: "Página inteira", Icon: LayoutPanelLeft },
];

export function useLayoutSwitch() {
  const details = useTaskDetails();
  const { environment, setEnvironment } = useEnvironmentContext();
  const { updateLayout, areaKeyOf } = useEnterprisePreferences();
  const location = useLocation();
  const navigate = useNavigate();
  const enterprise = useOptionalEnterpriseContext()?.enterprise?.uuid ?? enterpriseSegmentOf(location.pathname) ?? "";

  return async (choice: CardPanelSize) => {
    const current = details.layoutMode;
    const cardUuid = details.cardUuid;
    if (choice === current) return;
    const { pathname, search } = location;
    const here = pathname + search;
    const back = details.returnPath ?? (location.state as TaskPageState | null)?.taskReturnPath ?? null;
    const onPage = isTaskPagePath(pathname);
    if ((environmentSegmentOf(pathname) || (back && environmentSegmentOf(back))) && environment) {
      const previous = environment.card_painel_size;
      const uuid = environment.uuid;
      const withSize = (size: CardPanelSize) => setEnvironment((selected) => (selected?.uuid === uuid ? { ...selected, card_painel_size: size } : selected));
      withSize(choice);
      try {
        await saveEnvironmentPanelSize(choice);
      } catch {
        withSize(previous);
        return;
      }
    } else {
      updateLayout(areaKeyOf(onPage && back ? back : here), choice);
    }
    if (!cardUuid) return;
    if (choice === "full" && !onPage) {
      void details.closeTask();
      const state: TaskPageState = { taskReturnPath: boardReturnPath(back ?? here) };
      void navigate(taskPagePath(enterprise, cardUuid), { state });
    } else if (onPage) {
      const board = environment ? `/c/${enterprise}/e/${environment.uuid}/k` : `/c/${enterprise}`;
      void navigate(withTaskQuery(back ?? board, cardUuid));
    }
  };
}

export function LayoutSwitch() {
  const { t } = useTranslation();
  const { layoutMode } = useTaskDetails();
  const choose = useLayoutSwitch();
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <Button variant="ghost" size="icon" aria-label={t("layout_text", "Layout")}>
          <PanelRight className="size-4" aria-hidden />
        </Button>
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end">
        <DropdownMenuLabel>{t("layout_text", "Layout")}</DropdownMenuLabel>
        {CHOICES.map(({ value, key, label, Icon }) => (
          <DropdownMenuCheckboxItem key={value} checked={value === layoutMode} onSelect={() => void choose(value)} className="gap-2">
            <Icon className="size-4" aria-hidden />
            {t(key, label)}
          </DropdownMenuCheckboxItem>
        ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
