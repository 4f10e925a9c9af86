// The panel's recurrence: opens the recurrence dialog, whose settings are sent for the card.

import { useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { toast } from "../../kit/toast";
import type { Card } from "../cardRecords";
import { RecurrenceDialog } from "../recurrence/RecurrenceDialog";
import { configureCardRecurrence, type RecurrenceDraft } from "../recurrence/recurrenceConfig";

export interface RecurrenceRowProps {
  card: Card;
  environmentId: number | undefined;
  pipelineId: number | undefined;
  editable: boolean;
}

export function RecurrenceRow({ card, environmentId, pipelineId, editable }: RecurrenceRowProps) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);

  const submit = async (draft: RecurrenceDraft) => {
    try {
      await configureCardRecurrence(draft, { cardId: card.id, environmentId, pipelineId });
      toast.success(t("recurrence_saved", "Recorrência salva!"));
    } catch {
      toast.error(t("recurrence_save_error", "Erro ao salvar recorrência."));
    }
  };

  return (
    <>
      <button type="button" data-slot="recurrence-row" disabled={!editable} onClick={() => setOpen(true)} className="rounded px-2 py-1 text-sm text-muted-foreground hover:bg-muted disabled:hover:bg-transparent">
        —
      </button>
      <RecurrenceDialog
        open={open}
        onOpenChange={setOpen}
        environmentId={environmentId}
        pipelineId={pipelineId}
        requireEnvironment={false}
        draft
        draftValue={card.recurrent_info as RecurrenceDraft | null | undefined}
        onDraftSubmit={(draft) => void submit(draft)}
      />
    </>
  );
}
