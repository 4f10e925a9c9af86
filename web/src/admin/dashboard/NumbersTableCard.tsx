// The connected WhatsApp numbers with their use in the period.

import { Avatar } from "../../kit/avatar/Avatar";
import { Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from "../../kit/ui/table";
import type { QueryGroupState } from "../shared/queryGroup";
import { RowsSkeleton } from "../shared/skeletons";
import type { ConnectedNumber } from "./dashboardApi";
import { periodText, useNumberFormat } from "./formats";
import { MetricCard } from "./MetricCard";
import type { Period } from "./period";

/** A small avatar of an enterprise or environment beside its name. */
function NamedIcon({ name, photo, colour }: { name: string; photo?: string | null; colour?: string | null }) {
  return (
    <span className="flex items-center gap-2">
      <Avatar person={{ name, photo, color: colour }} size="xs" showTooltip={false} mergeMember={false} />
      {name}
    </span>
  );
}

export function NumbersTableCard({ numbers, state, period }: { numbers: ConnectedNumber[]; state: QueryGroupState; period: Period }) {
  const formatNumber = useNumberFormat();
  return (
    <MetricCard
      title="Números conectados"
      subtitle={`uso no período (${periodText(period)})`}
      state={state}
      failureMessage="Falha ao carregar os números."
      skeleton={<RowsSkeleton />}
    >
      {numbers.length === 0 ? (
        <p className="py-8 text-center text-sm text-muted-foreground">Nenhum número conectado no momento.</p>
      ) : (
        <Table>
          <TableHeader>
            <TableRow>
              <TableHead>Empresa</TableHead>
              <TableHead>Ambiente</TableHead>
              <TableHead className="text-right">Média/dia</TableHead>
              <TableHead className="text-right">Total enviadas</TableHead>
            </TableRow>
          </TableHeader>
          <TableBody>
            {numbers.map((number) => (
              <TableRow key={number.id}>
                <TableCell>
                  <NamedIcon name={number.enterprise_name} photo={number.enterprise_photo_url} colour={number.enterprise_color} />
                </TableCell>
                <TableCell>
                  {number.environment_name ? (
                    <NamedIcon name={number.environment_name} photo={number.environment_photo} colour={number.environment_color} />
                  ) : (
                    "—"
                  )}
                </TableCell>
                <TableCell className="text-right tabular-nums">{formatNumber(number.messages_sent_avg_per_day)}</TableCell>
                <TableCell className="text-right tabular-nums">{formatNumber(number.messages_sent_total)}</TableCell>
              </TableRow>
            ))}
          </TableBody>
        </Table>
      )}
    </MetricCard>
  );
}
