// What deleting an environment does to the cards it shares with other environments: kept
// (moved to where they are shared) or deleted everywhere, and whether custom fields go along.

import { useTranslation } from "../../kit/hooks/useTranslation";
import { Switch } from "../../kit/ui/switch";
import type { SharedCardsPreview } from "./folderApi";

export interface SharedCardsChoice {
  migrateSharedCards: boolean;
  copyCustomFields: boolean;
}

interface EnvironmentSharedCardsBoxProps {
  preview: SharedCardsPreview;
  choice: SharedCardsChoice;
  onChange: (choice: SharedCardsChoice) => void;
}

const count = (cards: SharedCardsPreview["cards"], flag: "was_trashed" | "becomes_root_task") => (cards ?? []).filter((card) => card[flag]).length;

export const involvesCustomFields = (preview: SharedCardsPreview) =>
  (preview.custom_fields?.total ?? 0) > 0 || (preview.cards ?? []).some((card) => card.has_custom_fields);

export function EnvironmentSharedCardsBox({ preview, choice, onChange }: EnvironmentSharedCardsBoxProps) {
  const { t } = useTranslation();
  const plural = (key: string, n: number, one: string, many: string, values: Record<string, unknown> = {}) =>
    t(key, { ...values, count: n, defaultValue: (n === 1 ? one : many).replace("{{count}}", String(n)) });
  const { total } = preview;
  const kept = choice.migrateSharedCards;
  const restored = count(preview.cards, "was_trashed");
  const becomeRoot = count(preview.cards, "becomes_root_task");
  return (
    <section aria-label="Tarefas compartilhadas" className="flex flex-col gap-2 rounded-md border p-3 text-sm">
      {kept ? (
        <>
          <p className="font-medium">{plural("delete_env_shared_cards_title", total, "1 tarefa compartilhada não será excluída", "{{count}} tarefas compartilhadas não serão excluídas")}</p>
          {preview.destination_environments.map((destination) => (
            <p key={destination.id}>
              {destination.cards === 1
                ? t("delete_env_shared_cards_destination_one", { name: destination.name, defaultValue: `1 tarefa vai para ${destination.name}` })
                : t("delete_env_shared_cards_destination_many", { name: destination.name, count: destination.cards, defaultValue: `${destination.cards} tarefas vão para ${destination.name}` })}
            </p>
          ))}
          {restored > 0 && (
            <p>{plural("delete_env_shared_cards_restored", restored, "1 tarefa será restaurada da lixeira ao serem transferidas.", "{{count}} tarefas serão restauradas da lixeira ao serem transferidas.")}</p>
          )}
          {becomeRoot > 0 && (
            <p>{plural("delete_env_shared_cards_become_root", becomeRoot, "1 subtarefa se tornará tarefa principal.", "{{count}} subtarefas se tornarão tarefas principais.")}</p>
          )}
        </>
      ) : (
        <>
          <p className="font-medium">{plural("delete_env_shared_cards_title_delete", total, "1 tarefa compartilhada será excluída junto", "{{count}} tarefas compartilhadas serão excluídas junto")}</p>
          <p className="text-destructive">{t("delete_env_shared_cards_delete_warning", "Elas somem também dos outros ambientes onde estão compartilhadas.")}</p>
        </>
      )}
      <label className="flex items-center gap-2">
        <Switch checked={kept} onCheckedChange={(on) => onChange({ ...choice, migrateSharedCards: on })} />
        {t("delete_env_migrate_shared_cards", "Manter as tarefas compartilhadas")}
      </label>
      <p className="text-muted-foreground">
        {kept
          ? t("delete_env_migrate_shared_cards_on", "Elas continuam existindo no ambiente onde já estavam compartilhadas.")
          : t("delete_env_migrate_shared_cards_off", "Elas serão excluídas junto com este ambiente, em todos os lugares.")}
      </p>
      {kept && involvesCustomFields(preview) && (
        <>
          <label className="flex items-center gap-2">
            <Switch checked={choice.copyCustomFields} onCheckedChange={(on) => onChange({ ...choice, copyCustomFields: on })} />
            {t("delete_env_copy_custom_fields", "Levar os campos personalizados")}
          </label>
          <p className="text-muted-foreground">
            {choice.copyCustomFields
              ? t("delete_env_copy_custom_fields_on", "Os campos personalizados serão criados no ambiente de destino, com os valores preenchidos das tarefas.")
              : t("delete_env_copy_custom_fields_off", "As tarefas serão transferidas sem os campos personalizados — os valores preenchidos serão perdidos.")}
          </p>
        </>
      )}
    </section>
  );
}
