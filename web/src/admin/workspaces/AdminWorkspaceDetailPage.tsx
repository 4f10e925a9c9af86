// "/admin/espacos/:uuid": one enterprise with its subscription and the people in it. An
// address whose segment is not a uuid asks nothing and shows the failure.

import { useQuery } from "@tanstack/react-query";
import { ArrowLeft } from "lucide-react";
import { useNavigate, useParams } from "react-router";
import { PageShell } from "../../kit/page/PageShell";
import { Button } from "../../kit/ui/button";
import { Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from "../../kit/ui/table";
import { LoadFailure } from "../shared/LoadFailure";
import { PlanCell } from "../shared/PlanCell";
import { dateText, NO_VALUE } from "../shared/shownDates";
import { RowsSkeleton } from "../shared/skeletons";
import { WorkspaceName } from "./WorkspaceName";
import { workspaceQuery, type AdminWorkspaceDetail } from "./workspacesApi";

const FAILURE = "Falha ao carregar o espaço.";
const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;
const ROLE_LABELS: Record<string, string> = { owner: "Proprietário", manager: "Gerente", member: "Membro" };

export function roleLabel(role: string | null | undefined): string {
  if (!role) return NO_VALUE;
  return ROLE_LABELS[role.toLowerCase()] ?? role;
}

function WorkspaceDetail({ workspace }: { workspace: AdminWorkspaceDetail }) {
  const count = workspace.members_count;
  return (
    <>
      <div className="flex flex-col gap-2">
        <div className="flex flex-wrap items-center gap-3">
          <h2 className="text-xl font-semibold">
            <WorkspaceName name={workspace.name} color={workspace.color} />
          </h2>
          <PlanCell name={workspace.plan?.plan_name ?? workspace.plan_name} slug={workspace.plan?.plan_slug ?? workspace.plan_slug} />
          {workspace.plan?.status && <span className="text-sm text-muted-foreground">{`assinatura: ${workspace.plan.status}`}</span>}
        </div>
        <p className="flex flex-wrap gap-x-4 gap-y-1 text-sm text-muted-foreground">
          <span>{`Responsável: ${workspace.owner_name || NO_VALUE}`}</span>
          <span>{`${count}${count === 1 ? " membro" : " membros"}`}</span>
          <span>{`Criado em: ${dateText(workspace.created_at)}`}</span>
          {workspace.plan?.current_period_end && <span>{`Renova/expira em: ${dateText(workspace.plan.current_period_end)}`}</span>}
        </p>
      </div>
      <section aria-label="Pessoas vinculadas" className="flex flex-col gap-2">
        <h3 className="font-medium">Pessoas vinculadas</h3>
        {workspace.members.length === 0 ? (
          <p className="py-6 text-center text-sm text-muted-foreground">Nenhuma pessoa vinculada a este espaço.</p>
        ) : (
          <Table>
            <TableHeader>
              <TableRow>
                {["Nome", "E-mail", "Telefone", "Papel", "Entrou em"].map((column) => (
                  <TableHead key={column}>{column}</TableHead>
                ))}
              </TableRow>
            </TableHeader>
            <TableBody>
              {workspace.members.map((member) => (
                <TableRow key={member.id}>
                  <TableCell className="font-medium">{member.name || NO_VALUE}</TableCell>
                  <TableCell>{member.email || NO_VALUE}</TableCell>
                  <TableCell>{member.phone || NO_VALUE}</TableCell>
                  <TableCell>{roleLabel(member.role)}</TableCell>
                  <TableCell>{dateText(member.joined_at)}</TableCell>
                </TableRow>
              ))}
            </TableBody>
          </Table>
        )}
      </section>
    </>
  );
}

export function AdminWorkspaceDetailPage() {
  const navigate = useNavigate();
  const uuid = useParams().uuid ?? "";
  const valid = UUID.test(uuid);
  const workspace = useQuery({ ...workspaceQuery(uuid), enabled: valid });

  const content = () => {
    if (!valid) return <p role="alert" className="py-8 text-center text-sm text-muted-foreground">{FAILURE}</p>;
    if (workspace.isError) return <LoadFailure message={FAILURE} onRetry={() => void workspace.refetch()} />;
    if (!workspace.data) return <RowsSkeleton rows={6} />;
    return <WorkspaceDetail workspace={workspace.data} />;
  };

  return (
    <PageShell documentTitle={workspace.data?.name ?? "Espaço"} title="Espaços de Trabalho" hideSearch>
      <div className="flex flex-col gap-6 p-4 md:p-6">
        <Button type="button" variant="ghost" size="sm" className="w-fit" onClick={() => void navigate("/admin/espacos")}>
          <ArrowLeft />
          Voltar
        </Button>
        {content()}
      </div>
    </PageShell>
  );
}
