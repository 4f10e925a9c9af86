// The column at the right of the task details ("Informações"): 22 rem wide, the whole
// width on narrow windows, collapsed while the panel is hidden. It shows and edits the
// card's due date, status, priority, standard fields, places, recurrence, custom fields,
// tags and dates; every edit is one card update.

import { useQuery, useQueryClient } from "@tanstack/react-query";
import { ChevronDown } from "lucide-react";
import { lazy, Suspense, useId, useState, type ReactNode } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { MentionTextarea, type Mention } from "../../chat/MentionTextarea";
import { useEnvironmentContext } from "../../core/currentEnvironment/environmentContext";
import { cn } from "../../kit/cn";
import { useIsMobile } from "../../kit/hooks/useIsMobile";
import { Collapsible, CollapsibleContent, CollapsibleTrigger } from "../../kit/ui/collapsible";
import { Input } from "../../kit/ui/input";
import { whatsappKeys } from "../../whatsapp/whatsappKeys";
import { isFlagSet, hierarchyLevel, type Card, type CardDetail } from "../cardRecords";
import { hasValue } from "../fields/fieldTypes";
import { editsInPlace, FieldValue } from "../fields/values/FieldValue";
import { hasShownValue, shownFieldOf } from "../fields/values/shownField";
import { ResponsiblePicker } from "../responsibles/ResponsiblePicker";
import { TaskStatusRow } from "../status/TaskStatusRow";
import { TagEditor } from "../tags/TagEditor";
import { fieldVisibility, isShownInDetails } from "../taskDetails/fieldVisibilityRows";
import { useTaskDetails } from "../TaskDetailsProvider";
import { useCardPermissions } from "../useCardPermissions";
import { DatesBlock } from "./DatesBlock";
import { DueDateBox } from "./DueDateBox";
import { emptyFieldsHiddenQuery } from "./emptyFieldsQuery";
import { cardBuffers, customFieldsCount, nextPriority, rowShown, standardFieldsCount, type PanelBuffers, type PanelChange } from "./panelFields";
import { PanelRow } from "./PanelRow";
import { PhoneRow } from "./PhoneRow";
import { PlacesBox } from "./places/PlacesBox";
import { PriorityPicker } from "./PriorityPicker";
import { RecurrenceRow } from "./RecurrenceRow";
import { usePanelBuffers } from "./usePanelBuffers";
import { usePanelSave } from "./usePanelSave";
import { usePhoneChecks } from "./usePhoneChecks";

const NewCustomFieldDialog = lazy(() => import("../fields/definitions/NewCustomFieldDialog"));

export interface TaskPropertiesPanelProps {
  detail: CardDetail | null;
  hideHeader?: boolean;
  hideBorders?: boolean;
  /** The name row shows only where the layout does not show the title. */
  showName?: boolean;
}

/** The card, with the detail's environment when it has none of its own and is not private. */
function panelCard(detail: CardDetail): Card {
  const { card, environment } = detail;
  if (card.environment || isFlagSet(card.private) || !environment) return card;
  return { ...card, environment, environment_id: card.environment_id ?? environment.id };
}

function FieldGroup({ title, count, children }: { title: string; count: number; children: ReactNode }) {
  const [open, setOpen] = useState(true);
  return (
    <Collapsible open={open} onOpenChange={setOpen} className="border-t py-1">
      <CollapsibleTrigger className="flex w-full items-center gap-2 px-4 py-2 text-xs font-semibold tracking-wide text-muted-foreground uppercase">
        <ChevronDown className={cn("size-3.5 transition-transform", !open && "-rotate-90")} aria-hidden />
        <span>{title}</span>
        <span data-slot="group-count" className="rounded-full bg-muted px-1.5 font-normal">
          {count}
        </span>
      </CollapsibleTrigger>
      <CollapsibleContent>{children}</CollapsibleContent>
    </Collapsible>
  );
}

function PanelBody({ detail, showName }: { detail: CardDetail; showName: boolean }) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const ids = useId();
  const { isReadOnly, isPanelOpen } = useTaskDetails();
  const { environment, getLevelFieldVisibility } = useEnvironmentContext();
  const card = panelCard(detail);
  const { canEditContent, isPrivate, originEnvironmentId } = useCardPermissions(card);
  const editable = canEditContent && !isReadOnly && !card.deleted_at;
  const cardEnvironmentId = originEnvironmentId ?? detail.environment?.id;
  const level = hierarchyLevel(detail);
  const edits = usePanelBuffers(card);
  const { buffers } = edits;
  const { save, saveQuietly, cascadeDialog } = usePanelSave(card, editable);
  const [mentions, setMentions] = useState<Mention[]>([]);
  const [addingField, setAddingField] = useState(false);
  const phone = usePhoneChecks({ card, environmentId: cardEnvironmentId, active: isPanelOpen && editable, savePhone: (digits) => saveQuietly({ phone: digits }) });
  const hideEmpty = useQuery(emptyFieldsHiddenQuery(environment?.id ?? cardEnvironmentId)).data === true;

  const visibility = (key: string) => fieldVisibility(environment, getLevelFieldVisibility, key, String(level));
  const shows = (key: string, filled: boolean) => rowShown(visibility(key), hideEmpty, filled);
  const visibilityMenu = (key: string) => (editable ? { key, level } : undefined);

  const saveBuffers = async (next: PanelBuffers, change: PanelChange = {}) => {
    const before = card;
    const kept = await save(next, change);
    if (!kept) edits.reset(before);
    return kept;
  };
  const leave = () => {
    edits.blur();
    void saveBuffers(buffers, { mentions });
  };
  const leaveName = async () => {
    edits.blur();
    if (!buffers.name.trim()) return;
    if (await saveBuffers({ ...cardBuffers(card), name: buffers.name })) void client.invalidateQueries({ queryKey: whatsappKeys.contacts(), refetchType: "none" });
  };
  const choosePriority = (chosen: string) => {
    const next = { ...buffers, priority: nextPriority(buffers.priority, chosen) };
    edits.set("priority", next.priority);
    void saveBuffers(next);
  };

  const shown = {
    responsibles: shows("responsibles", (card.responsable?.length ?? 0) > 0),
    email: shows("email", hasValue(card.email)),
    phone: shows("phone", hasValue(card.phone)),
    description: shows("description", hasValue(card.description)),
  };
  const tagsShown = shows("tags", (card.label_cards_active?.length ?? 0) > 0);
  const customFields = [...(detail.environment_inputs ?? [])]
    .filter((field) => field.hide !== 1)
    .sort((a, b) => (a.sort ?? 0) - (b.sort ?? 0))
    .map((field) => ({ field, fieldValue: shownFieldOf(field, (detail.content_inputs ?? []).filter((row) => row.input_card_id === field.id)) }))
    .filter(({ field, fieldValue }) => shows(`custom_${field.id}`, fieldValue.value !== ""));

  return (
    <div data-slot="panel-body" className="flex flex-col pb-4">
      <PanelRow label={t("task_property_due_date", "Prazo")} locked={!editable}>
        <DueDateBox
          start={card.due_start}
          end={card.due_end}
          overdueFromServer={card.is_overdue as boolean | null | undefined}
          disabled={!editable}
          onSave={(dueDate, dueEnd) => saveBuffers(buffers, { dates: { dueDate, dueEnd } })}
        />
      </PanelRow>
      <TaskStatusRow card={card} readOnly={!editable} />
      <PanelRow label={t("priority_text", "Prioridade")} locked={!editable}>
        <PriorityPicker value={buffers.priority} onChoose={choosePriority} disabled={!editable} />
      </PanelRow>
      {showName && (
        <PanelRow label={t("rename_card", "Nome")} locked={!editable} htmlFor={`${ids}-name`}>
          <Input
            id={`${ids}-name`}
            value={buffers.name}
            disabled={!editable}
            onChange={(event) => edits.set("name", event.target.value)}
            onFocus={() => edits.focus("name")}
            onBlur={() => void leaveName()}
          />
        </PanelRow>
      )}

      <FieldGroup title={t("standard_fields", "Campos padrões")} count={standardFieldsCount(shown)}>
        {shown.responsibles && (
          <PanelRow label={t("responsibles", "Responsáveis")} locked={!editable} visibility={visibilityMenu("responsibles")}>
            <ResponsiblePicker card={card} environmentId={originEnvironmentId} isPrivate={isPrivate} editable={editable} />
          </PanelRow>
        )}
        {shown.email && (
          <PanelRow label={t("e_mail", "E-mail")} locked={!editable} visibility={visibilityMenu("email")} htmlFor={`${ids}-email`}>
            <Input
              id={`${ids}-email`}
              type="email"
              value={buffers.email}
              disabled={!editable}
              placeholder={t("empty_text", "Vazio")}
              onChange={(event) => edits.set("email", event.target.value)}
              onFocus={() => edits.focus("email")}
              onBlur={leave}
            />
          </PanelRow>
        )}
        {shown.phone && (
          <PanelRow label={t("phone_number", "Telefone")} locked={!editable || phone.locked} visibility={visibilityMenu("phone")}>
            <PhoneRow
              id={`${ids}-phone`}
              value={buffers.phone}
              revision={edits.revision}
              disabled={!editable || phone.locked}
              hasWhatsAppNumber={phone.hasWhatsAppNumber}
              onChange={(value) => edits.set("phone", value)}
              onFocus={() => edits.focus("phone")}
              onLeave={leave}
            />
          </PanelRow>
        )}
        <PanelRow label={t("environment_word", "Ambiente")} locked={!editable}>
          <PlacesBox card={card} mode="environment" environment={detail.environment} editable={editable} />
        </PanelRow>
        <PanelRow label={t("share_card", "Compartilhar")} locked={!editable}>
          <PlacesBox card={card} mode="share" environment={detail.environment} editable={editable} />
        </PanelRow>
        {shown.description && (
          <PanelRow label={t("information_text", "Informações")} locked={!editable} visibility={visibilityMenu("description")}>
            {editable ? (
              <MentionTextarea
                id={`${ids}-description`}
                value={buffers.description}
                onChange={(text) => edits.set("description", text)}
                onMentionsChange={setMentions}
                onFocus={() => edits.focus("description")}
                onBlur={leave}
                environmentId={cardEnvironmentId}
                mentionFormat="bracket"
                placeholder={t("empty_text", "Vazio")}
                className="min-h-8 rounded-md border px-2 py-1 text-sm"
              />
            ) : (
              <p data-slot="description-text" className="py-1 text-sm whitespace-pre-wrap">
                {card.description || "—"}
              </p>
            )}
          </PanelRow>
        )}
        <PanelRow label={t("recurrence_label", "Recorrência")} locked={!editable}>
          <RecurrenceRow card={card} environmentId={cardEnvironmentId} pipelineId={card.pipeline_id ?? undefined} editable={editable} />
        </PanelRow>
      </FieldGroup>

      <FieldGroup title={t("custom_fields", "Campos personalizados")} count={customFieldsCount(customFields.length, tagsShown)}>
        {customFields.map(({ field, fieldValue }) => (
          <PanelRow key={field.id} label={field.name} locked={!editable || !editsInPlace(fieldValue.type)}>
            <span data-slot="custom-field-value" data-field-id={field.id} className="block py-1 text-sm">
              {hasShownValue(fieldValue) ? <FieldValue field={fieldValue} definition={field} cardId={card.id} canEdit={editable} /> : "—"}
            </span>
          </PanelRow>
        ))}
        {tagsShown && (
          <PanelRow label={t("labels_text", "Etiquetas")} locked={!editable}>
            <TagEditor card={card} environmentId={originEnvironmentId} editable={editable} />
          </PanelRow>
        )}
      </FieldGroup>
      {editable && (
        <button type="button" onClick={() => setAddingField(true)} className="mx-4 my-2 self-start text-sm text-muted-foreground hover:text-foreground">
          {t("new_custom_field", "Novo campo personalizado")}
        </button>
      )}
      {addingField && (
        <Suspense fallback={null}>
          <NewCustomFieldDialog open={addingField} onOpenChange={setAddingField} />
        </Suspense>
      )}

      <DatesBlock card={card} shown={(key) => isShownInDetails(visibility(key))} />
      {cascadeDialog}
    </div>
  );
}

export function TaskPropertiesPanel({ detail, hideHeader = false, hideBorders = false, showName = false }: TaskPropertiesPanelProps) {
  const { t } = useTranslation();
  const { isPanelOpen } = useTaskDetails();
  const isMobile = useIsMobile();
  return (
    <aside
      data-slot="task-properties-panel"
      data-open={isPanelOpen}
      data-card-id={detail?.card.id}
      aria-label={t("information_text", "Informações")}
      className={cn(
        "shrink-0 overflow-x-hidden overflow-y-auto bg-background transition-[width] duration-200",
        !hideBorders && "border-l",
        !isPanelOpen ? "w-0 border-l-0" : isMobile ? "w-full" : "w-[22rem]",
      )}
    >
      {!hideHeader && <p className="px-4 pt-4 pb-2 text-sm font-semibold">{t("information_text", "Informações")}</p>}
      {detail && <PanelBody detail={detail} showName={showName} />}
    </aside>
  );
}
