// The compact responsible control of subtask rows, checklist items and board cards: an
// empty dashed circle or the avatar stack, opening (for editors) the candidate picker.
// Clicks do not reach the row or card underneath. Where controls wait for intent (board
// cards) it is the button alone until then.

import { UserPlus } from "lucide-react";
import type { ComponentProps } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { AvatarGroup } from "../../kit/avatar/AvatarGroup";
import { cn } from "../../kit/cn";
import { useLiveControls } from "../../kit/hooks/liveOnIntent";
import { ResponsibleChooser } from "./ResponsibleChooser";
import type { CardResponsible } from "../cardRecords";
import { useResponsibleChanges, type ResponsibleCard } from "./useResponsibleChanges";
import { KeepOffCard } from "../KeepOffCard";

export interface ResponsibleButtonProps {
  card: ResponsibleCard;
  environmentId?: number | null;
  isPrivate?: boolean;
  editable?: boolean;
  /** False leaves the card scopes as they are after a change. */
  refresh?: boolean;
  className?: string;
}

/** The control's button; a trigger's properties go under its own. `icon` false leaves the empty state's icon out. */
function PeopleButton({ responsibles, editable, icon = true, ...button }: ComponentProps<"button"> & { responsibles: readonly CardResponsible[]; editable: boolean; icon?: boolean }) {
  const { t } = useTranslation();
  return (
    <button
      {...button}
      type="button"
      data-slot="responsible-button"
      aria-label={t("responsibles", "Responsáveis")}
      disabled={!editable && responsibles.length === 0}
      className={cn("inline-flex items-center rounded-full", button.className)}
    >
      {responsibles.length === 0 ? (
        <span className="inline-flex size-6 items-center justify-center rounded-full border border-dashed text-muted-foreground hover:text-foreground">
          {icon && <UserPlus className="size-3.5" />}
        </span>
      ) : (
        <AvatarGroup people={responsibles as Record<string, unknown>[]} max={3} size="xs" />
      )}
    </button>
  );
}

export function ResponsibleButton(props: ResponsibleButtonProps) {
  const { card, editable = true, className } = props;
  const live = useLiveControls();
  return (
    <KeepOffCard className={className}>
      {/* Before intent the face keeps an empty control out of sight: its look-alike draws no icon. */}
      {live ? <LiveResponsibleButton {...props} /> : <PeopleButton responsibles={card.responsable ?? []} editable={editable} icon={false} />}
    </KeepOffCard>
  );
}

function LiveResponsibleButton({ card, environmentId, isPrivate = false, editable = true, refresh = true }: ResponsibleButtonProps) {
  const changes = useResponsibleChanges(card, { surface: "button", environmentId, refresh });
  return (
    <ResponsibleChooser changes={changes} source={{ environmentId, isPrivate }} editable={editable}>
      <PeopleButton responsibles={changes.responsibles} editable={editable} />
    </ResponsibleChooser>
  );
}
