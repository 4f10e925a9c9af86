// "/admin/clientes/:status": the customer-care pipeline, filtered by status (the route
// segment), search, onboarding stage and registration period, 50 a page.

import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useParams } from "react-router";
import { useDebounce } from "../../kit/hooks/useDebounce";
import { PageShell } from "../../kit/page/PageShell";
import { toast } from "../../kit/toast";
import { Input } from "../../kit/ui/input";
import { TableCell, TableRow } from "../../kit/ui/table";
import { BoundedDateField } from "../shared/BoundedDateField";
import { presentParams, SEARCH_DELAY_MS, useFilteredPage } from "../shared/filteredPage";
import { ListStates } from "../shared/ListStates";
import { PagedTable } from "../shared/PagedTable";
import { PlanCell } from "../shared/PlanCell";
import { serverMessage } from "../shared/serverMessage";
import { dateTimeText, NO_VALUE } from "../shared/shownDates";
import { CareStatusMenu } from "./CareStatusMenu";
import { ONBOARDING_STAGES, onboardingLabel, statusOfSegment, type CareStatus } from "./careStatus";
import { changeCareStatus, CLIENTS_KEY, clientsQuery, type AdminClient } from "./clientsApi";

const PER_PAGE = 50;
const COLUMNS = ["Nome", "E-mail", "Telefone", "Empresa(s)", "Plano", "Atendimento", "Onboarding", "Cadastrado em"];

function useCareStatusChange() {
  const queryClient = useQueryClient();
  const { t } = useTranslation();
  return useMutation({
    mutationFn: ({ id, status }: { id: number; status: CareStatus }) => changeCareStatus(id, status),
    onError: (error) => void toast.error(serverMessage(error) ?? t("error_updating_status", "Erro ao atualizar status")),
    onSettled: () => queryClient.invalidateQueries({ queryKey: CLIENTS_KEY }),
  });
}

function ClientRow({ client, busy, onStatus }: { client: AdminClient; busy: boolean; onStatus: (status: CareStatus) => void }) {
  const text = (value: string | null) => value || NO_VALUE;
  return (
    <TableRow>
      <TableCell className="font-medium">{text(client.name)}</TableCell>
      <TableCell>{text(client.email)}</TableCell>
      <TableCell>{text(client.phone)}</TableCell>
      <TableCell>{text(client.enterprises_names)}</TableCell>
      <TableCell>
        <PlanCell name={client.plan_name} slug={client.plan_slug} />
      </TableCell>
      <TableCell>
        <CareStatusMenu value={client.sac_status} busy={busy} onChange={onStatus} />
      </TableCell>
      <TableCell>{onboardingLabel(client.onboarding_stage, client.onboarding_completed_at)}</TableCell>
      <TableCell>{dateTimeText(client.created_at)}</TableCell>
    </TableRow>
  );
}

export function AdminClientsPage() {
  const status = statusOfSegment(useParams().status);
  const [search, setSearch] = useState("");
  const [stage, setStage] = useState("");
  const [from, setFrom] = useState("");
  const [to, setTo] = useState("");
  const settledSearch = useDebounce(search.trim(), SEARCH_DELAY_MS);
  const filters = { search: settledSearch, status: status?.value, onboarding_stage: stage, created_from: from, created_to: to };
  const [page, setPage] = useFilteredPage(filters);
  const clients = useQuery(clientsQuery(presentParams({ ...filters, page, per_page: PER_PAGE })));
  const statusChange = useCareStatusChange();
  const answer = clients.data;
  const filtered = settledSearch !== "" || status !== null;

  return (
    <PageShell documentTitle="Clientes" title="Clientes" hideSearch>
      <div className="flex flex-col gap-4 p-4 md:p-6">
        <p className="text-sm text-muted-foreground">
          {`Atendimento dos clientes — ${status?.label ?? "Todos"}. O status fica salvo separado, sem alterar o cadastro do cliente.`}
        </p>
        <div className="flex flex-wrap items-center gap-3">
          <Input
            className="max-w-sm"
            placeholder="Buscar por nome, e-mail ou telefone…"
            aria-label="Buscar clientes"
            value={search}
            onChange={(event) => setSearch(event.target.value)}
          />
          <select
            aria-label="Onboarding"
            className="h-9 rounded-md border bg-background px-3 text-sm"
            value={stage}
            onChange={(event) => setStage(event.target.value)}
          >
            <option value="">Onboarding: todos</option>
            {ONBOARDING_STAGES.map((entry) => (
              <option key={entry.value} value={entry.value}>
                {entry.label}
              </option>
            ))}
          </select>
          <span className="text-sm text-muted-foreground">Cadastro:</span>
          <BoundedDateField aria-label="Cadastro de" value={from} max={to || undefined} onChange={setFrom} />
          <span className="text-sm text-muted-foreground">até</span>
          <BoundedDateField aria-label="Cadastro até" value={to} min={from || undefined} onChange={setTo} />
        </div>
        <ListStates
          isError={clients.isError}
          hasData={answer !== undefined}
          isEmpty={answer?.data.length === 0}
          failure="Falha ao carregar clientes."
          empty={filtered ? "Nenhum cliente encontrado para este filtro." : "Nenhum cliente cadastrado ainda."}
          onRetry={() => void clients.refetch()}
        >
          {answer && (
            <PagedTable columns={COLUMNS} answer={answer} nouns={[" cliente", " clientes"]} page={page} refreshing={clients.isFetching} onPage={setPage}>
              {answer?.data.map((client) => (
                <ClientRow
                  key={client.id}
                  client={client}
                  busy={statusChange.isPending && statusChange.variables.id === client.id}
                  onStatus={(next) => statusChange.mutate({ id: client.id, status: next })}
                />
              ))}
            </PagedTable>
          )}
        </ListStates>
      </div>
    </PageShell>
  );
}
