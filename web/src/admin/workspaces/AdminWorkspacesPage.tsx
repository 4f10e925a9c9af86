// "/admin/espacos": every enterprise with its plan, owner and members, filtered by plan and
// name, 50 a page; a row opens its detail.

import { useQuery } from "@tanstack/react-query";
import { useState } from "react";
import { Link, useNavigate } from "react-router";
import { useDebounce } from "../../kit/hooks/useDebounce";
import { PageShell } from "../../kit/page/PageShell";
import { Input } from "../../kit/ui/input";
import { TableCell, TableRow } from "../../kit/ui/table";
import { presentParams, SEARCH_DELAY_MS, useFilteredPage } from "../shared/filteredPage";
import { ListStates } from "../shared/ListStates";
import { PagedTable } from "../shared/PagedTable";
import { PlanCell } from "../shared/PlanCell";
import { dateText, NO_VALUE } from "../shared/shownDates";
import { WorkspaceName } from "./WorkspaceName";
import { FREE_PLAN_FILTER, plansQuery, workspacesQuery } from "./workspacesApi";

const PER_PAGE = 50;
const COLUMNS = ["Espaço", "Plano", "Membros", "Responsável", "Criado em"];

export function AdminWorkspacesPage() {
  const navigate = useNavigate();
  const [search, setSearch] = useState("");
  const [planSlug, setPlanSlug] = useState("");
  const settledSearch = useDebounce(search.trim(), SEARCH_DELAY_MS);
  const filters = { search: settledSearch, plan_slug: planSlug };
  const [page, setPage] = useFilteredPage(filters);
  const workspaces = useQuery(workspacesQuery(presentParams({ ...filters, page, per_page: PER_PAGE })));
  const plans = useQuery(plansQuery());
  const answer = workspaces.data;

  return (
    <PageShell documentTitle="Espaços de Trabalho" title="Espaços de Trabalho" hideSearch>
      <div className="flex flex-col gap-4 p-4 md:p-6">
        <div className="flex flex-wrap items-center gap-3">
          <select
            aria-label="Plano"
            className="h-9 rounded-md border bg-background px-3 text-sm"
            value={planSlug}
            onChange={(event) => setPlanSlug(event.target.value)}
          >
            <option value="">Todos os planos</option>
            {(plans.data ?? []).map((plan) => (
              <option key={plan.slug} value={plan.slug}>
                {plan.name}
              </option>
            ))}
            <option value={FREE_PLAN_FILTER}>Grátis (sem assinatura)</option>
          </select>
          <Input
            className="max-w-sm"
            placeholder="Buscar por nome do espaço…"
            aria-label="Buscar espaços"
            value={search}
            onChange={(event) => setSearch(event.target.value)}
          />
        </div>
        <ListStates
          isError={workspaces.isError}
          hasData={answer !== undefined}
          isEmpty={answer?.data.length === 0}
          failure="Falha ao carregar os espaços."
          empty={settledSearch !== "" ? "Nenhum espaço encontrado." : "Nenhum espaço cadastrado ainda."}
          onRetry={() => void workspaces.refetch()}
        >
          {answer && (
            <PagedTable columns={COLUMNS} answer={answer} nouns={[" espaço", " espaços"]} page={page} refreshing={workspaces.isFetching} onPage={setPage}>
              {answer?.data.map((workspace) => (
                <TableRow key={workspace.uuid} className="cursor-pointer" onClick={() => void navigate(`/admin/espacos/${workspace.uuid}`)}>
                  <TableCell className="font-medium">
                    <Link to={`/admin/espacos/${workspace.uuid}`} onClick={(event) => event.stopPropagation()}>
                      <WorkspaceName name={workspace.name} color={workspace.color} />
                    </Link>
                  </TableCell>
                  <TableCell>
                    <PlanCell name={workspace.plan_name} slug={workspace.plan_slug} />
                  </TableCell>
                  <TableCell>{workspace.members_count}</TableCell>
                  <TableCell>{workspace.owner_name || NO_VALUE}</TableCell>
                  <TableCell>{dateText(workspace.created_at)}</TableCell>
                </TableRow>
              ))}
            </PagedTable>
          )}
        </ListStates>
      </div>
    </PageShell>
  );
}
