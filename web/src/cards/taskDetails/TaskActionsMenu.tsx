// The actions of the task details header: saving the card as a template of its environment,
// and the move and delete (opened by the caller).

import { Ellipsis } from "lucide-react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { createCardModel } from "../../environments/environmentTemplates";
import { toast } from "../../kit/toast";
import { Button } from "../../kit/ui/button";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from "../../kit/ui/dropdown-menu";

export interface TemplateSource {
  cardId?: number;
  environmentId?: number;
  title: string;
}

export async function saveAsTemplate({ cardId, environmentId, title }: TemplateSource, texts: { saved: string; failed: string }): Promise<void> {
  if (!cardId || !environmentId) {
    toast.error(texts.failed);
    return;
  }
  try {
    await createCardModel({ card_id: cardId, environment_id: environmentId, name: title });
    toast.success(texts.saved);
  } catch {
    toast.error(texts.failed);
  }
}

export function TaskActionsMenu({ source, onMove, onDelete }: { source: TemplateSource; onMove: () => void; onDelete: () => void }) {
  const { t } = useTranslation();
  const texts = { saved: t("template_saved", "Modelo salvo"), failed: t("template_save_error", "Erro ao salvar modelo") };
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <Button variant="ghost" size="icon" aria-label={t("action", "Ação")}>
          <Ellipsis className="size-4" aria-hidden />
        </Button>
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end">
        <DropdownMenuItem onSelect={() => void saveAsTemplate(source, texts)}>{t("save_as_template", "Salvar como modelo")}</DropdownMenuItem>
        <DropdownMenuItem onSelect={onMove}>{t("move_text", "Mover")}</DropdownMenuItem>
        <DropdownMenuItem variant="destructive" onSelect={onDelete}>
          {t("exclude_item", "Excluir")}
        </DropdownMenuItem>
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
