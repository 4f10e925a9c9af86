// The panel's "Responsáveis" row: one responsible as a pill in their colour (with "×" for
// editors), several as an avatar stack, none as "Vazio" ("Adicionar" on hover for editors);
// a click opens the candidate picker.

import { X } from "lucide-react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { AvatarGroup } from "../../kit/avatar/AvatarGroup";
import { hexToRgba } from "../../kit/colour/hexToRgba";
import { responsibleUserId } from "../cardRecords";
import { DEFAULT_RESPONSIBLE_COLOUR } from "./responsibleEntries";
import { ResponsibleChooser } from "./ResponsibleChooser";
import { useResponsibleChanges, type ResponsibleCard } from "./useResponsibleChanges";

interface ResponsiblePickerProps {
  card: ResponsibleCard;
  environmentId?: number | null;
  isPrivate: boolean;
  editable: boolean;
}

export function ResponsiblePicker({ card, environmentId, isPrivate, editable }: ResponsiblePickerProps) {
  const { t } = useTranslation();
  const changes = useResponsibleChanges(card, { surface: "panel", environmentId });
  const { responsibles } = changes;
  const [only] = responsibles;
  const colour = (only?.user?.color as string | undefined) ?? DEFAULT_RESPONSIBLE_COLOUR;
  const onlyId = only ? responsibleUserId(only) : undefined;

  return (
    <div data-slot="responsible-picker" className="group flex min-h-7 items-center gap-1">
      <ResponsibleChooser changes={changes} source={{ environmentId, isPrivate }} editable={editable}>
        <button type="button" aria-label={t("responsibles", "Responsáveis")} disabled={!editable} className="flex min-w-0 items-center rounded text-left text-sm disabled:cursor-default">
          {responsibles.length === 0 && (
            <>
              <span className="text-muted-foreground group-hover:hidden">{t("empty_text", "Vazio")}</span>
              <span className="hidden text-muted-foreground group-hover:inline">{editable ? t("add", "Adicionar") : t("empty_text", "Vazio")}</span>
            </>
          )}
          {responsibles.length === 1 && (
            <span
              data-slot="responsible-pill"
              className="truncate rounded-full border px-2 py-0.5 text-xs font-medium"
              style={{ backgroundColor: hexToRgba(colour, 0.15), borderColor: hexToRgba(colour, 0.4) }}
            >
              {only?.user?.name ?? ""}
            </span>
          )}
          {responsibles.length > 1 && <AvatarGroup people={responsibles as Record<string, unknown>[]} max={5} />}
        </button>
      </ResponsibleChooser>
      {responsibles.length === 1 && editable && onlyId !== undefined && (
        <button
          type="button"
          aria-label={t("remove_responsible", "Remover responsável")}
          className="rounded p-0.5 text-muted-foreground hover:text-foreground"
          onClick={() => void changes.remove(onlyId)}
        >
          <X className="size-3.5" />
        </button>
      )}
    </div>
  );
}
