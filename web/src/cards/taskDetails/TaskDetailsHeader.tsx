// The header of the task details: the toolbar (navigation, field visibility, layout,
// share, actions, panel and close) and the body part (title and tab strip).

import { PanelRightClose, PanelRightOpen, X } from "lucide-react";
import { useEffect, useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useLocation } from "react-router";
import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { useIsMobile } from "../../kit/hooks/useIsMobile";
import { Button } from "../../kit/ui/button";
import { hierarchyLevel, isFlagSet } from "../cardRecords";
import { originEnvironmentId } from "../cardPlaces";
import { TaskDeleteDialog } from "../delete/TaskDeleteDialog";
import { MoveCard } from "../move/MoveCard";
import { FieldVisibilityMenu } from "./FieldVisibilityMenu";
import { LayoutSwitch } from "./LayoutSwitch";
import { TaskActionsMenu } from "./TaskActionsMenu";
import { TaskNavigation } from "./TaskNavigation";
import { TaskSharePanel } from "./TaskSharePanel";
import { TaskTabStrip } from "./TaskTabs";
import { TaskTitle } from "./TaskTitle";
import { enterpriseSegmentOf, taskShareLink } from "./taskPaths";
import { useShownCard } from "./useShownCard";

function PanelToggle() {
  const { t } = useTranslation();
  const { details } = useShownCard();
  const { isPanelOpen, setIsPanelOpen } = details;
  return (
    <Button variant="ghost" size="icon" aria-label={isPanelOpen ? t("hide_panel", "Ocultar painel") : t("show_panel", "Mostrar painel")} onClick={() => setIsPanelOpen(!isPanelOpen)}>
      {isPanelOpen ? <PanelRightClose className="size-4" aria-hidden /> : <PanelRightOpen className="size-4" aria-hidden />}
    </Button>
  );
}

function HeaderToolbar() {
  const { t } = useTranslation();
  const isMobile = useIsMobile();
  const { pathname } = useLocation();
  const enterprise = useOptionalEnterpriseContext()?.enterprise?.uuid ?? enterpriseSegmentOf(pathname) ?? "";
  const { details, detail, card, loading, canEdit, environment } = useShownCard();
  const [dialog, setDialog] = useState<"move" | "delete" | null>(null);
  const openDialog = (which: "move" | "delete") => (open: boolean) => setDialog(open ? which : null);
  const cardUuid = details.cardUuid ?? "";
  const share = {
    link: taskShareLink(enterprise, cardUuid, environment?.uuid),
    environmentId: environment?.id,
    isPrivate: isFlagSet(card?.private),
    cardId: card?.id,
  };
  const template = { cardId: card?.id, environmentId: originEnvironmentId(card) ?? environment?.id, title: card?.title ?? "" };

  return (
    <div data-slot="task-toolbar" className="flex items-center gap-2 border-b px-3 py-2">
      <TaskNavigation details={details} detail={detail} loading={loading && !detail} />
      <div className="ml-auto flex items-center gap-1">
        {canEdit && detail && <FieldVisibilityMenu level={hierarchyLevel(detail)} customFields={detail.environment_inputs ?? []} />}
        <LayoutSwitch />
        <TaskSharePanel share={share} />
        {canEdit && <TaskActionsMenu source={template} onMove={() => setDialog("move")} onDelete={() => setDialog("delete")} />}
        {canEdit && card && <MoveCard isOpen={dialog === "move"} setIsOpen={openDialog("move")} task={card} />}
        {canEdit && card && <TaskDeleteDialog open={dialog === "delete"} onOpenChange={openDialog("delete")} card={card} />}
        {isMobile && <PanelToggle />}
        <Button variant="ghost" size="icon" aria-label={t("close_text", "Fechar")} onClick={() => void details.closeTask()}>
          <X className="size-4" aria-hidden />
        </Button>
      </div>
    </div>
  );
}

function HeaderBody() {
  const isMobile = useIsMobile();
  const { details, detail, card, loading, canEdit } = useShownCard();
  const { setTitles, cardUuid } = details;

  // The stack's breadcrumb knows the shown card's title and those of its ancestors.
  useEffect(() => {
    if (!detail || !cardUuid || detail.card.uuid !== cardUuid) return;
    const known: Record<string, string> = {};
    for (const entry of detail.breadcrumb ?? []) if (entry.uuid && entry.title) known[entry.uuid] = entry.title;
    if (detail.card.title) known[cardUuid] = detail.card.title;
    setTitles((titles) => ({ ...titles, ...known }));
  }, [detail, cardUuid, setTitles]);

  return (
    <div data-slot="task-header-body" className="flex flex-col gap-3 px-4 pt-4">
      <TaskTitle key={cardUuid} card={card} loading={loading} canEdit={canEdit} />
      <div className="flex items-end gap-2">
        <div className="min-w-0 flex-1">
          <TaskTabStrip />
        </div>
        {!isMobile && <PanelToggle />}
      </div>
    </div>
  );
}

export function TaskDetailsHeader({ part = "all" }: { part?: "all" | "toolbar" | "body" }) {
  return (
    <>
      {part !== "body" && <HeaderToolbar />}
      {part !== "toolbar" && <HeaderBody />}
    </>
  );
}
