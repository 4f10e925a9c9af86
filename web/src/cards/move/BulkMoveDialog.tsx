// The move of the cards selected in a list view: to a column of an environment, or under
// one task as its subtasks. The caller sends the bulk operation.

import { useQuery } from "@tanstack/react-query";
import { ChevronRight } from "lucide-react";
import { useMemo, useState } from "react";
import { useEnvironmentContext } from "../../core/currentEnvironment/environmentContext";
import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { keyId } from "../../core/query/queryKeys";
import { EnvironmentIcon, environmentsQuery } from "../../environments/environmentFolders";
import type { Pipeline } from "../../environments/environmentRecords";
import { cn } from "../../kit/cn";
import { useDebounce } from "../../kit/hooks/useDebounce";
import { Button } from "../../kit/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogFooter, DialogHeader, DialogTitle } from "../../kit/ui/dialog";
import { Input } from "../../kit/ui/input";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "../../kit/ui/select";
import { Spinner } from "../../kit/ui/spinner";
import { fetchColumns } from "../cardApi";
import { cardPlaces } from "../cardPlaces";
import type { Card } from "../cardRecords";
import { automaticColumn } from "./MoveCard";
import { joinedCards, useEnterpriseCards } from "./useEnterpriseCards";

export interface BulkMoveDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  selectedIds: readonly (number | string)[];
  onMoveToEnvironment: (target: { destinationEnvironmentId: number; destinationPipelineId: number }) => void;
  onMoveToSubtask: (target: { parentCardId: number; pipelineId: number | null }) => void;
  loading?: boolean;
  selectAllPipeline?: boolean;
  totalPipelineCount?: number;
}

type Mode = "environment" | "subtask";
type Named = { id: number; name: string; photo?: string | null; color?: string | null };

const FRESH_MS = 60_000;
const SEARCH_DELAY_MS = 350;

function useBulkMoveColumns(environmentId: number | null, enabled: boolean) {
  return useQuery({
    queryKey: ["bulk-move-pipelines", environmentId === null ? "" : keyId(environmentId)],
    queryFn: async () => {
      const answer = await fetchColumns(environmentId as number);
      return Array.isArray(answer?.pipelines) ? (answer.pipelines as Pipeline[]) : [];
    },
    enabled: enabled && environmentId !== null,
    staleTime: FRESH_MS,
  });
}

/** A result's column: its first place's, else its `pipeline`, else one made of its `pipeline_*` fields. */
function columnOf(card: Card): Named | null {
  const place = cardPlaces(card)[0]?.column;
  if (place?.name) return { id: place.id ?? 0, name: place.name, color: place.color ?? null, photo: place.photo ?? null };
  const pipeline = card.pipeline as Named | undefined;
  if (pipeline?.name) return pipeline;
  return typeof card.pipeline_name === "string"
    ? { id: Number(card.pipeline_id ?? 0), name: card.pipeline_name, photo: card.pipeline_photo as string | null, color: card.pipeline_color as string | null }
    : null;
}

function parentTitle(card: Card): string | undefined {
  const tree = Array.isArray(card.parent_info_tree) ? (card.parent_info_tree as { title?: string }[]) : [];
  return card.parent_card?.title ?? (card.parent as { title?: string } | undefined)?.title ?? tree.at(-1)?.title;
}

function CardLine({ card, environments }: { card: Card; environments: readonly Named[] }) {
  const environment = environments.find((candidate) => candidate.id === card.environment_id);
  const column = columnOf(card);
  const parent = parentTitle(card);
  return (
    <span className="flex min-w-0 flex-col gap-0.5 text-left">
      <span className="truncate">{card.title || "Sem titulo"}</span>
      <span className="flex items-center gap-1 text-xs text-muted-foreground">
        {environment && <EnvironmentIcon environment={environment} size="xs" />}
        {environment?.name}
        {column && <ChevronRight className="size-3" aria-hidden />}
        {column && <EnvironmentIcon environment={column} size="xs" />}
        {column?.name}
        {parent && <span className="rounded-full bg-muted px-1.5">{parent}</span>}
      </span>
    </span>
  );
}

interface NamedSelectProps {
  label: string;
  placeholder: string;
  loadingText: string;
  loading: boolean;
  disabled?: boolean;
  items: readonly Named[];
  value: number | null;
  onChange: (id: number) => void;
}

/** A select of environments or columns, each with its emoji, colour dot or letter colour. */
function NamedSelect({ label, placeholder, loadingText, loading, disabled = false, items, value, onChange }: NamedSelectProps) {
  return (
    <label className="flex flex-col gap-1 text-sm">
      {label}
      <Select value={value === null ? "" : String(value)} onValueChange={(next) => onChange(Number(next))} disabled={disabled || loading}>
        <SelectTrigger aria-label={label}>
          {loading ? (
            <span className="flex items-center gap-2">
              <Spinner aria-hidden />
              {loadingText}
            </span>
          ) : (
            <SelectValue placeholder={placeholder} />
          )}
        </SelectTrigger>
        <SelectContent>
          {items.map((item) => (
            <SelectItem key={item.id} value={String(item.id)}>
              <EnvironmentIcon environment={item} size="xs" />
              {item.name}
            </SelectItem>
          ))}
        </SelectContent>
      </Select>
    </label>
  );
}

function BulkMoveBody({ selectedIds, onMoveToEnvironment, onMoveToSubtask, onOpenChange, loading = false, selectAllPipeline = false, totalPipelineCount = 0 }: BulkMoveDialogProps) {
  const { environment: current } = useEnvironmentContext();
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id;
  const [mode, setMode] = useState<Mode>("environment");
  const [environmentId, setEnvironmentId] = useState<number | null>(current?.id ?? null);
  const [pickedColumnId, setColumnId] = useState<number | null>(null);
  const [search, setSearch] = useState("");
  const [chosen, setChosen] = useState<Card | null>(null);
  const environments = useQuery({ ...environmentsQuery(enterpriseId ?? ""), enabled: enterpriseId !== undefined });
  const columns = useBulkMoveColumns(environmentId, mode === "environment");
  const searchTerm = useDebounce(search.trim(), SEARCH_DELAY_MS);
  const cards = useEnterpriseCards(enterpriseId, { searchTerm }, { enabled: mode === "subtask" });
  const results = useMemo(() => joinedCards(cards.data?.pages).filter((card) => !selectedIds.includes(card.id)), [cards.data, selectedIds]);
  const environmentList = environments.data ?? [];
  const columnId = columns.data ? (pickedColumnId !== null && columns.data.some((column) => column.id === pickedColumnId) ? pickedColumnId : automaticColumn(columns.data, null)) : null;
  const count = selectAllPipeline ? totalPipelineCount : selectedIds.length;
  const somethingToMove = selectAllPipeline || selectedIds.length > 0;
  const ready =
    mode === "environment" ? environmentId !== null && columnId !== null : chosen !== null && (selectAllPipeline || !selectedIds.includes(chosen.id));

  const submit = () => {
    if (mode === "environment" && environmentId !== null && columnId !== null) onMoveToEnvironment({ destinationEnvironmentId: Number(environmentId), destinationPipelineId: Number(columnId) });
    if (mode === "subtask" && chosen) onMoveToSubtask({ parentCardId: chosen.id, pipelineId: typeof chosen.pipeline_id === "number" ? chosen.pipeline_id : null });
  };

  return (
    <>
      <DialogHeader>
        <DialogTitle>Mover cards</DialogTitle>
        <DialogDescription>{`Escolha para onde mover os ${count} itens selecionados.`}</DialogDescription>
      </DialogHeader>
      <div className="flex gap-2">
        {(["environment", "subtask"] as const).map((value) => (
          <Button key={value} variant={mode === value ? "default" : "outline"} size="sm" aria-pressed={mode === value} onClick={() => setMode(value)}>
            {value === "environment" ? "Ambiente e pipeline" : "Virar subtarefa"}
          </Button>
        ))}
      </div>
      {mode === "environment" ? (
        <div className="flex flex-col gap-3">
          <NamedSelect
            label="Ambiente"
            placeholder="Selecione um ambiente"
            loadingText="Carregando ambientes..."
            loading={environments.isLoading}
            items={environmentList}
            value={environmentId}
            onChange={(id) => {
              setEnvironmentId(id);
              setColumnId(null);
            }}
          />
          <NamedSelect
            label="Pipeline"
            placeholder="Selecione uma pipeline"
            loadingText="Carregando pipelines..."
            loading={columns.isLoading}
            disabled={environmentId === null}
            items={columns.data ?? []}
            value={columnId}
            onChange={setColumnId}
          />
        </div>
      ) : (
        <div className="flex flex-col gap-2">
          <Input placeholder="Buscar item que deseja enviar para" value={search} onChange={(event) => setSearch(event.target.value)} />
          <div role="listbox" aria-label="Cards" className="flex max-h-60 flex-col gap-0.5 overflow-y-auto">
            {cards.isLoading && <p className="text-sm text-muted-foreground">Carregando...</p>}
            {!cards.isLoading && results.length === 0 && <p className="text-sm text-muted-foreground">Nenhum card encontrado.</p>}
            {results.map((card) => (
              <button
                key={card.id}
                type="button"
                role="option"
                aria-selected={chosen?.id === card.id}
                onClick={() => setChosen(card)}
                className={cn("rounded px-2 py-1 hover:bg-accent", chosen?.id === card.id && "bg-accent")}
              >
                <CardLine card={card} environments={environmentList} />
              </button>
            ))}
            {cards.hasNextPage && (
              <Button variant="ghost" size="sm" disabled={cards.isFetchingNextPage} onClick={() => void cards.fetchNextPage()}>
                Carregar mais
              </Button>
            )}
          </div>
          {chosen && (
            <section aria-label="Card selecionado" className="rounded-md border p-2">
              <p className="text-xs text-muted-foreground">Card selecionado</p>
              <CardLine card={chosen} environments={environmentList} />
            </section>
          )}
        </div>
      )}
      <DialogFooter>
        <Button variant="outline" disabled={loading} onClick={() => onOpenChange(false)}>
          Cancelar
        </Button>
        <Button disabled={loading || !somethingToMove || !ready} onClick={submit}>
          {loading && <Spinner aria-hidden />}
          Mover selecionados
        </Button>
      </DialogFooter>
    </>
  );
}

export function BulkMoveDialog(props: BulkMoveDialogProps) {
  return (
    <Dialog open={props.open} onOpenChange={props.onOpenChange}>
      <DialogContent>{props.open && <BulkMoveBody {...props} />}</DialogContent>
    </Dialog>
  );
}
